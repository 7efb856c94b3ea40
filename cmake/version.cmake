# The program's version: CMake's project version, plus the commit when the
# sources are a git checkout. The header is rewritten at every build (only
# when its text changes), so a new commit shows without a fresh configure.
set(MIRQA_VERSION_HEADER ${CMAKE_BINARY_DIR}/generated/mirqa_version.h)
find_package(Git QUIET)
add_custom_target(mirqa_version_header
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
          -DGIT=${GIT_EXECUTABLE} -DOUTPUT=${MIRQA_VERSION_HEADER}
          -P ${CMAKE_SOURCE_DIR}/cmake/version_header.cmake
  BYPRODUCTS ${MIRQA_VERSION_HEADER}
  COMMENT "Checking the version header"
  VERBATIM)
add_library(mirqa_version INTERFACE)
target_include_directories(mirqa_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
add_dependencies(mirqa_version mirqa_version_header)
