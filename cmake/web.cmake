# The browser build (emcmake): the core compiled to WebAssembly with the
# canvas presentation, into site/ as index.html, mirqa.js and mirqa.wasm.
file(GLOB MIRQA_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
set(MIRQA_SITE_DIR ${CMAKE_BINARY_DIR}/site)

add_executable(mirqa_web ${MIRQA_WEB_SOURCES} src/platform/devices.cpp)
target_link_libraries(mirqa_web PRIVATE mirqa_app)
set_target_properties(mirqa_web PROPERTIES OUTPUT_NAME mirqa SUFFIX ".js"
                                           RUNTIME_OUTPUT_DIRECTORY ${MIRQA_SITE_DIR})
# The program's key loops wait inside deep calls; Asyncify parks that stack
# while the page waits for a key, so only the two waits of the page bridge
# may suspend.
target_link_options(mirqa_web PRIVATE
  -sENVIRONMENT=web
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0)

add_custom_command(
  OUTPUT ${MIRQA_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${MIRQA_SITE_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html
  COMMENT "Copying the page into ${MIRQA_SITE_DIR}"
  VERBATIM)
add_custom_target(mirqa_site ALL DEPENDS ${MIRQA_SITE_DIR}/index.html)
add_dependencies(mirqa_site mirqa_web)

# cmake --install: the site as static files.
install(DIRECTORY ${MIRQA_SITE_DIR}/ DESTINATION share/mirqa/web)
