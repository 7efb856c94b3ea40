# The installation and the Debian package: shell tests in tests/packaging.
set(dir ${CMAKE_SOURCE_DIR}/tests/packaging)
add_test(NAME packaging.generators COMMAND ${dir}/generators-test)
add_test(NAME packaging.install COMMAND ${dir}/install-test ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
# Packaging a sanitizer build would only repeat the normal build's check.
if(NOT MIRQA_SANITIZE)
  add_test(NAME packaging.deb COMMAND ${dir}/deb-test ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(packaging.deb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
set_tests_properties(packaging.generators packaging.install PROPERTIES TIMEOUT 120)
# An installation takes the browser site along when it is built: after the
# suite's own build of it, where there is one.
set_tests_properties(packaging.install PROPERTIES FIXTURES_REQUIRED web_site)
if(TEST packaging.deb)
  set_tests_properties(packaging.deb PROPERTIES FIXTURES_REQUIRED web_site)
endif()
