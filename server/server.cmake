# The board server: every part but its entry point in one library, which the server, its tests,
# its fuzzer and its benchmarks link; it stands on the game's library and Debian's HTTP, JSON,
# SQLite, PostgreSQL, OpenSSL and ICU packages.
pkg_check_modules(BOARD_DEPS REQUIRED IMPORTED_TARGET cpp-httplib sqlite3 libpq openssl icu-uc)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

file(GLOB BOARD_SERVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/server/*.cpp)
list(REMOVE_ITEM BOARD_SERVER_SOURCES ${CMAKE_SOURCE_DIR}/server/server_main.cpp)
add_library(board_server_core STATIC ${BOARD_SERVER_SOURCES})
target_include_directories(board_server_core PUBLIC ${CMAKE_SOURCE_DIR}/server)
target_link_libraries(board_server_core PUBLIC game PkgConfig::BOARD_DEPS
                                               nlohmann_json::nlohmann_json Threads::Threads)

add_executable(bangarotta-board ${CMAKE_SOURCE_DIR}/server/server_main.cpp)
target_link_libraries(bangarotta-board PRIVATE board_server_core)
add_dependencies(bangarotta-board game_tables)

# The server's tests: the real server on a free loopback port, on SQLite in a folder of its own
# and on PostgreSQL in a cluster of its own, against derbies the automatic batter recorded.
set(BOARD_TAPES ${CMAKE_BINARY_DIR}/board_tapes)
set(BOARD_TAPE_DAY 2027-01-03)
# Each tape recorded afresh into an empty folder: a replay left from an older build would be
# played as this one's.
function(board_tape name)
  add_test(NAME board_tape_${name}
           COMMAND sh -c "out=\"$1\" game=\"$2\" && shift 2 && rm -rf \"$out\" && exec \"$0\" --game \"$game\" --out \"$out\" \"$@\""
                   $<TARGET_FILE:derby_tape> ${BOARD_TAPES}/${name} ${GAME_DIR} ${ARGN})
endfunction()
board_tape(submit --board-derby 1 --derbies 12 --skill good --seed 7)
board_tape(failed --board-derby 9 --derbies 3 --skill casual --seed 5)
board_tape(daily --daily ${BOARD_TAPE_DAY} --derbies 3 --skill good --seed 3)
board_tape(load --board-derby 2 --derbies 520 --skill good --seed 11)
set_tests_properties(board_tape_submit board_tape_failed board_tape_daily board_tape_load
                     PROPERTIES FIXTURES_SETUP board_tapes)

file(GLOB BOARD_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/server/*.cpp)
add_executable(board_server_tests ${BOARD_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/test_support.cpp)
target_include_directories(board_server_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(board_server_tests PRIVATE board_server_core GTest::gtest GTest::gtest_main)
target_compile_definitions(board_server_tests PRIVATE
  BOARD_SERVER="$<TARGET_FILE:bangarotta-board>" REPLAY_TOOL="$<TARGET_FILE:replay>"
  GAME_DIR="${GAME_DIR}" BOARD_TAPES="${BOARD_TAPES}" BOARD_TAPE_DAY="${BOARD_TAPE_DAY}")
add_dependencies(board_server_tests bangarotta-board replay derby_tape)
gtest_discover_tests(board_server_tests DISCOVERY_TIMEOUT 60
                     PROPERTIES FIXTURES_REQUIRED board_tapes TIMEOUT 300)

# The server's benchmark: ./bench/run --board-only builds and runs it.
add_executable(board_bench ${CMAKE_SOURCE_DIR}/bench/board_bench_main.cpp
                           ${CMAKE_SOURCE_DIR}/tests/server/board_process.cpp
                           ${CMAKE_SOURCE_DIR}/tests/test_support.cpp
                           ${CMAKE_SOURCE_DIR}/tools/replay/replay.cpp)
target_include_directories(board_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/server
                                               ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(board_bench PRIVATE board_server_core)
target_compile_definitions(board_bench PRIVATE
  BOARD_SERVER="$<TARGET_FILE:bangarotta-board>" GAME_DIR="${GAME_DIR}"
  BOARD_TAPES="${BOARD_TAPES}")
add_dependencies(board_bench bangarotta-board game_tables)
set_target_properties(board_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
