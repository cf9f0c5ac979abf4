# The benchmarks: the floor (a bare window at the game's pace), the screen holder, the frame-log
# reader, the start-up timer and the cost of recording a derby. ./bench/run builds them in release mode and runs them.
set(BENCH_DIR ${CMAKE_BINARY_DIR}/bench)

add_executable(floor ${CMAKE_SOURCE_DIR}/bench/floor.cpp)
target_link_libraries(floor PRIVATE game_sdl)

add_executable(screen_cost ${CMAKE_SOURCE_DIR}/bench/screen_cost_main.cpp
                           ${CMAKE_SOURCE_DIR}/bench/autopilot.cpp
                           ${CMAKE_SOURCE_DIR}/tools/replay/replay.cpp)
target_include_directories(screen_cost PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(screen_cost PRIVATE game_sdl)

add_executable(frame_stats ${CMAKE_SOURCE_DIR}/bench/frame_stats_main.cpp
                           ${CMAKE_SOURCE_DIR}/bench/frame_log_reader.cpp)

add_executable(launch ${CMAKE_SOURCE_DIR}/bench/launch_main.cpp
                      ${CMAKE_SOURCE_DIR}/bench/frame_log_reader.cpp)

add_executable(recording_cost ${CMAKE_SOURCE_DIR}/bench/recording_cost_main.cpp)
target_link_libraries(recording_cost PRIVATE game)

set_target_properties(floor screen_cost frame_stats launch recording_cost PROPERTIES
                      RUNTIME_OUTPUT_DIRECTORY ${BENCH_DIR})
