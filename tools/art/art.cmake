# The content generator: every picture and sound of the game, drawn by our own code into the
# runtime folder. It runs again whenever its sources (and so the executable) change.
file(GLOB ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.cpp)
add_executable(art ${ART_SOURCES} ${CMAKE_SOURCE_DIR}/src/platform/sdl/png_file.cpp)
target_include_directories(art PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(art PRIVATE PkgConfig::SDL)

set(ART_STAMP ${CMAKE_BINARY_DIR}/art.stamp)
add_custom_command(OUTPUT ${ART_STAMP}
  COMMAND art ${GAME_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${ART_STAMP}
  DEPENDS art
  COMMENT "Drawing the game's pictures and sounds")
add_custom_target(game_art ALL DEPENDS ${ART_STAMP})

# The gallery: contact sheets, full screens and a few composed screens as PNG files, drawn by
# SDL's software renderer (it sets the dummy video driver itself). Run: build/gallery <folder>.
file(GLOB GALLERY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/gallery/*.cpp)
add_executable(gallery ${GALLERY_SOURCES} ${CMAKE_SOURCE_DIR}/tools/art/pixel_font.cpp
                       ${CMAKE_SOURCE_DIR}/tools/art/raster.cpp
                       ${CMAKE_SOURCE_DIR}/src/platform/sdl/png_file.cpp)
target_include_directories(gallery PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(gallery PRIVATE PkgConfig::SDL)
target_compile_definitions(gallery PRIVATE GAME_DIR="${GAME_DIR}")

# Same sources, same bytes: two runs into fresh folders must write identical files.
add_test(NAME art_is_deterministic
         COMMAND ${CMAKE_COMMAND} -DART=$<TARGET_FILE:art>
                 -DWORK_DIR=${CMAKE_BINARY_DIR}/art_determinism
                 -P ${CMAKE_SOURCE_DIR}/tools/art/same_bytes.cmake)
