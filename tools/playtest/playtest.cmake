# The automatic batter: a library the end-to-end tests share, and the balance report.
find_package(Threads REQUIRED)
add_library(playtest_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/balance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/batter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/swing_planner.cpp)
target_include_directories(playtest_core PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(playtest_core PUBLIC game Threads::Threads)

add_executable(playtest ${CMAKE_CURRENT_LIST_DIR}/playtest_main.cpp)
target_link_libraries(playtest PRIVATE playtest_core)
