# The site's pictures as PNGs of the desktop's pixels (./web/build runs this tool on the runtime
# folder's pictures before it packs the site's data).
add_executable(site_pictures ${CMAKE_SOURCE_DIR}/web/pictures/site_pictures_main.cpp)
target_include_directories(site_pictures PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(site_pictures PRIVATE PkgConfig::SDL)
