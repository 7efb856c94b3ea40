# The browser build against the native program in headless Chromium
# (tests/web/browser_test.mjs). It needs the web site built by
# tools/build-web, node, chromium and playwright-core (npm ci in tests/web);
# without any of them the test reports itself skipped.
set(MIRQA_WEB_SITE ${CMAKE_SOURCE_DIR}/build-web/site CACHE PATH
    "The web build's site directory that the browser test serves")
find_program(MIRQA_NODE NAMES node nodejs DOC "node, to drive the browser test")
if(MIRQA_NODE)
  add_test(NAME web.browser
           COMMAND ${MIRQA_NODE} ${CMAKE_SOURCE_DIR}/tests/web/browser_test.mjs
                   --site ${MIRQA_WEB_SITE} --native $<TARGET_FILE:mirqa>)
  # The designer view, its exports against the native `mirqa match`.
  add_test(NAME web.designer
           COMMAND ${MIRQA_NODE} ${CMAKE_SOURCE_DIR}/tests/web/designer_test.mjs
                   --site ${MIRQA_WEB_SITE} --native $<TARGET_FILE:mirqa>)
  # The line calculators, their figures against the native subcommands.
  add_test(NAME web.lines
           COMMAND ${MIRQA_NODE} ${CMAKE_SOURCE_DIR}/tests/web/lines_test.mjs
                   --site ${MIRQA_WEB_SITE} --native $<TARGET_FILE:mirqa>)
else()
  add_test(NAME web.browser COMMAND sh -c "echo 'SKIP: node not found'; exit 77")
  add_test(NAME web.designer COMMAND sh -c "echo 'SKIP: node not found'; exit 77")
  add_test(NAME web.lines COMMAND sh -c "echo 'SKIP: node not found'; exit 77")
endif()
set_tests_properties(web.browser web.designer web.lines PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
                                                         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/web)

# Where emscripten is installed, the suite builds the browser version first
# (a no-op when nothing changed), so the browser test never runs against a
# stale site and a change that breaks the browser build fails the suite.
# The lock keeps two suites (the plain and the sanitizer build) from
# building the one site at the same time.
find_program(MIRQA_EMCMAKE emcmake)
find_program(MIRQA_FLOCK flock)
if(MIRQA_EMCMAKE AND MIRQA_FLOCK AND MIRQA_WEB_SITE STREQUAL "${CMAKE_SOURCE_DIR}/build-web/site")
  add_test(NAME web.build
           COMMAND ${MIRQA_FLOCK} ${CMAKE_SOURCE_DIR}/build-web.lock ${CMAKE_SOURCE_DIR}/tools/build-web)
  set_tests_properties(web.build PROPERTIES TIMEOUT 1200 FIXTURES_SETUP web_site)
  set_tests_properties(web.browser web.designer web.lines PROPERTIES FIXTURES_REQUIRED web_site)
endif()
