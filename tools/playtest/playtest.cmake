# The automatic batter: a library the end-to-end tests share, and the balance report.
find_package(Threads REQUIRED)
add_library(playtest_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/balance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/batter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_tape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/swing_planner.cpp)
target_include_directories(playtest_core PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(playtest_core PUBLIC game Threads::Threads)

add_executable(playtest ${CMAKE_CURRENT_LIST_DIR}/playtest_main.cpp)
target_link_libraries(playtest PRIVATE playtest_core)

# The command line: a short report against the runtime folder, and a clear word on a bad option.
add_test(NAME playtest_short_report
         COMMAND playtest --game ${GAME_DIR} --opponents 0,3 --skill perfect --derbies 2
                 --csv ${CMAKE_BINARY_DIR}/playtest_short_report.csv)
set_tests_properties(playtest_short_report PROPERTIES
  PASS_REGULAR_EXPRESSION "skill perfect by mouse, levels 0/0/0, 2 derbies each")
add_test(NAME playtest_rejects_two_levels COMMAND playtest --levels 6,6)
set_tests_properties(playtest_rejects_two_levels PROPERTIES
  PASS_REGULAR_EXPRESSION "--levels takes three levels from 0 to 20")
