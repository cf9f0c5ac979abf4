# What the page shows of the game's tables, written by the game's own reader (./web/build runs
# this tool on the runtime folder before it packs the site).
add_executable(opponent_names ${CMAKE_SOURCE_DIR}/web/tables/opponent_names_main.cpp)
target_link_libraries(opponent_names PRIVATE game nlohmann_json::nlohmann_json)
