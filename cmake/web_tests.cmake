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
else()
  add_test(NAME web.browser COMMAND sh -c "echo 'SKIP: node not found'; exit 77")
endif()
set_tests_properties(web.browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
                                            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/web)
