# The web build's tests, run from the native build's CTest against build-web/ (./web/build makes
# it; ./test runs that first). Each web/tests/test_NAME.mjs drives the site in headless Chromium.
set(GAME_WEB_BUILD_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH
    "The web build the browser tests and the trace comparison run against")

file(GLOB BROWSER_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/tests/test_*.mjs)
foreach(script ${BROWSER_TESTS})
  get_filename_component(file_name ${script} NAME_WE)
  string(REGEX REPLACE "^test_" "" name ${file_name})
  add_test(NAME web_${name} COMMAND node ${script} ${GAME_WEB_BUILD_DIR}/site)
  set_tests_properties(web_${name} PROPERTIES RESOURCE_LOCK browser TIMEOUT 600)
endforeach()

# Whole derbies as the replay runner's files, recorded from the automatic batter.
add_executable(derby_tape ${CMAKE_SOURCE_DIR}/tools/replay/derby_tape_main.cpp)
target_link_libraries(derby_tape PRIVATE playtest_core)

add_test(NAME web_replay_matches_native
         COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/replay_matches_native.mjs
                 $<TARGET_FILE:derby_tape> $<TARGET_FILE:replay> ${GAME_WEB_BUILD_DIR}/replay.js
                 ${GAME_DIR} ${CMAKE_BINARY_DIR}/web_replay)
set_tests_properties(web_replay_matches_native PROPERTIES TIMEOUT 600)

add_test(NAME web_serve_stays_in_the_site COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/serve_check.mjs)
