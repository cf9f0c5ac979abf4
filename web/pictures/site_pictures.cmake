# The site's pictures as PNGs of the desktop's pixels (./web/build runs this tool on the runtime
# folder's pictures before it packs the site's data).
add_executable(site_pictures ${CMAKE_SOURCE_DIR}/web/pictures/site_pictures_main.cpp)
target_include_directories(site_pictures PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(site_pictures PRIVATE PkgConfig::SDL)

# The still of the title the page shows before the game's first frame: the real game's first
# title frame, drawn by the desktop's platform without a display (./web/build runs it).
add_executable(title_still ${CMAKE_SOURCE_DIR}/web/pictures/title_still_main.cpp)
target_link_libraries(title_still PRIVATE game_sdl)
