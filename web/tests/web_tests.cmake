# The web build's tests, run from the native build's CTest against build-web/ (./web/build makes
# it; ./test runs that first). Each web/tests/test_NAME.mjs drives the site in a browser: web_NAME in
# headless Chromium, web_firefox_NAME and web_webkit_NAME in the other two engines. Without that
# build, or without an engine, they skip (exit code 77), so the native suite is green on its own.
set(GAME_WEB_BUILD_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH
    "The web build the browser tests and the trace comparison run against")

file(GLOB BROWSER_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/tests/test_*.mjs)
# Firefox ESR and WebKitGTK run the journeys where engines differ; Chromium runs every test. Touch
# play runs where the driver sends touches; WebKitGTK's WebDriver sends a touch action as the
# mouse's, which web_webkit_touch finds and says as its reason to skip.
set(FIREFOX_TESTS title derby saves pacing touch)
set(WEBKIT_TESTS title derby saves pacing touch)
# Two browser tests at a time, one on each of the two slots; the pacing tests, which time the
# game's frames, hold both, so nothing else runs beside them.
set(browser_slot browser_a)
# The slot for the next test in `out`, the one after it for the test after that.
macro(take_browser_slot out)
  set(${out} ${browser_slot})
  if(browser_slot STREQUAL browser_a)
    set(browser_slot browser_b)
  else()
    set(browser_slot browser_a)
  endif()
endmacro()
foreach(script ${BROWSER_TESTS})
  get_filename_component(file_name ${script} NAME_WE)
  string(REGEX REPLACE "^test_" "" name ${file_name})
  set(engines chromium)
  if(name IN_LIST FIREFOX_TESTS)
    list(APPEND engines firefox)
  endif()
  if(name IN_LIST WEBKIT_TESTS)
    list(APPEND engines webkit)
  endif()
  foreach(engine ${engines})
    if(engine STREQUAL chromium)
      set(test web_${name})
    else()
      set(test web_${engine}_${name})
    endif()
    if(name STREQUAL pacing)
      set(locks browser_a browser_b)
    else()
      take_browser_slot(locks)
    endif()
    add_test(NAME ${test} COMMAND node ${script} ${GAME_WEB_BUILD_DIR}/site ${engine})
    set_tests_properties(${test} PROPERTIES RESOURCE_LOCK "${locks}" TIMEOUT 900
                                            SKIP_RETURN_CODE 77)
  endforeach()
endforeach()

# Whole derbies as the replay runner's files, recorded from the automatic batter.
add_executable(derby_tape ${CMAKE_SOURCE_DIR}/tools/replay/derby_tape_main.cpp)
target_link_libraries(derby_tape PRIVATE playtest_core)
# Replays whose start was changed by hand, for the page to refuse as links.
add_executable(crafted_replays ${CMAKE_SOURCE_DIR}/tools/replay/crafted_replays_main.cpp
                               ${CMAKE_SOURCE_DIR}/tools/replay/crafted_starts.cpp)
target_link_libraries(crafted_replays PRIVATE playtest_core)

add_test(NAME web_replay_matches_native
         COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/replay_matches_native.mjs
                 $<TARGET_FILE:derby_tape> $<TARGET_FILE:replay> ${GAME_WEB_BUILD_DIR}/replay.js
                 ${GAME_DIR} ${CMAKE_BINARY_DIR}/web_replay)
set_tests_properties(web_replay_matches_native PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)

add_test(NAME web_serve_stays_in_the_site COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/serve_check.mjs)
# The page's words and its language rule, read from its sources without a browser.
add_test(NAME web_page_texts COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/page_texts_check.mjs)
add_test(NAME web_language_rule COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/language_rule_check.mjs)
add_test(NAME web_serve_cache_stays_bounded
         COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/serve_cache_check.mjs)

# Replays watched in the page: a derby the native build recorded, opened by its share link, ends
# as the native runner says; refused files are said and the game still plays.
add_test(NAME web_watch_replays
         COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/watch_replays.mjs ${GAME_WEB_BUILD_DIR}/site
                 chromium $<TARGET_FILE:derby_tape> $<TARGET_FILE:replay> ${GAME_DIR}
                 ${CMAKE_BINARY_DIR}/web_watch $<TARGET_FILE:crafted_replays>)
set_tests_properties(web_watch_replays PROPERTIES RESOURCE_LOCK ${browser_slot} TIMEOUT 900
                                                  SKIP_RETURN_CODE 77)

# The board panel against a real board server the test starts on a free loopback port, with the
# built site beside its API: today's derby played through the page, submitted and watched in
# every engine (by touch in Chromium); the player's name and key and the phone's layouts, and the
# board out of reach, in Chromium.
set(BOARD_PAGE_JOURNEYS chromium:player chromium:offline firefox:derby webkit:derby)
foreach(journey ${BOARD_PAGE_JOURNEYS})
  string(REPLACE ":" ";" parts ${journey})
  list(GET parts 0 engine)
  list(GET parts 1 part)
  if(engine STREQUAL chromium)
    set(test web_board_${part})
  else()
    set(test web_${engine}_board_${part})
  endif()
  add_test(NAME ${test}
           COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/board_page.mjs ${GAME_WEB_BUILD_DIR}/site
                   ${engine} ${part} $<TARGET_FILE:bangarotta-board> $<TARGET_FILE:derby_tape>
                   ${GAME_DIR} ${CMAKE_BINARY_DIR}/${test})
  take_browser_slot(lock)
  set_tests_properties(${test} PROPERTIES RESOURCE_LOCK ${lock} TIMEOUT 900 SKIP_RETURN_CODE 77)
endforeach()
