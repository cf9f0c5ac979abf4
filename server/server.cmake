# The board server: every part but its entry point in one library, which the server, its tests,
# its fuzzer and its benchmarks link; it stands on the game's library and Debian's HTTP, JSON,
# SQLite, PostgreSQL, OpenSSL and ICU packages.
pkg_check_modules(BOARD_DEPS REQUIRED IMPORTED_TARGET cpp-httplib sqlite3 libpq openssl icu-uc)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

file(GLOB BOARD_SERVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/server/*.cpp)
list(REMOVE_ITEM BOARD_SERVER_SOURCES ${CMAKE_SOURCE_DIR}/server/server_main.cpp)
add_library(board_server_core STATIC ${BOARD_SERVER_SOURCES}
                                     ${CMAKE_SOURCE_DIR}/tools/replay/replay.cpp)
target_include_directories(board_server_core PUBLIC ${CMAKE_SOURCE_DIR}/server
                                                    ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(board_server_core PUBLIC game PkgConfig::BOARD_DEPS
                                               nlohmann_json::nlohmann_json Threads::Threads)

add_executable(bangarotta-board ${CMAKE_SOURCE_DIR}/server/server_main.cpp)
target_link_libraries(bangarotta-board PRIVATE board_server_core)
add_dependencies(bangarotta-board game_tables)
