# The web build, configured by `emcmake cmake -S . -B build-web` (./web/build does it): the same
# game library as the desktop, compiled to WebAssembly by Debian's emscripten. Its frozen cache
# cannot build ports, so nothing here uses SDL; the browser has a platform of its own.

# The game's tables, pictures and sounds come from the native build (its art generator runs on
# the desktop); ./web/build makes it first and passes its runtime folder here.
set(GAME_NATIVE_DIR ${CMAKE_SOURCE_DIR}/build/game CACHE PATH
    "The native build's runtime folder: the tables, pictures and sounds the site ships")

# The game library as on the desktop, on emscripten's POSIX; no SDL platform.
add_game_libraries(SYSTEM posix)

# The headless runner for node, reading and writing the real file system. Node 20's fetch breaks
# this emscripten's asynchronous start-up, so the wasm compiles synchronously. The option parser
# catches std::stoi's exceptions, so this one target keeps C++ exceptions.
add_executable(replay tools/replay/replay_main.cpp tools/replay/replay.cpp)
target_include_directories(replay PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(replay PRIVATE game)
target_compile_options(replay PRIVATE -fexceptions)
target_link_options(replay PRIVATE -fexceptions -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0
                    -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
set_target_properties(replay PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The game in a browser page: the same game library with the web platform and its entry point,
# the page's side of the platform in JavaScript, and the game's tables, pictures and sounds
# packed into bangarotta.data, read through the same paths as on the desktop.
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
# The page's side of the platform, one library per role; each is linked in, and a change to any
# links again.
set(WEB_LIBRARIES core canvas pictures text input touch audio storage page)
list(TRANSFORM WEB_LIBRARIES PREPEND ${CMAKE_SOURCE_DIR}/src/platform/web/web_)
list(TRANSFORM WEB_LIBRARIES APPEND .js)
# The package is made at link time: a changed table, picture or sound links again.
file(GLOB_RECURSE WEB_DATA_FILES CONFIGURE_DEPENDS ${GAME_NATIVE_DIR}/dat/* ${GAME_NATIVE_DIR}/sound/*)
file(GLOB_RECURSE WEB_PICTURE_FILES CONFIGURE_DEPENDS ${GAME_NATIVE_DIR}/image/*)

# The pictures travel as PNGs of the same pixels under their BMP names, a fraction of the bytes;
# the native build's site_pictures writes them and checks each against its BMP.
set(GAME_SITE_PICTURES ${CMAKE_SOURCE_DIR}/build/site_pictures CACHE FILEPATH
    "The native build's site_pictures tool")
set(WEB_PICTURES_DIR ${CMAKE_BINARY_DIR}/site_pictures/image)
# The pitchers' faces, cut from their sheets, go to the site beside the page (web/build copies
# them), for its board panel.
set(WEB_PORTRAITS_DIR ${CMAKE_BINARY_DIR}/site_pictures/portraits)
set(WEB_PICTURES_STAMP ${CMAKE_BINARY_DIR}/site_pictures.stamp)
add_custom_command(OUTPUT ${WEB_PICTURES_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_PICTURES_DIR} ${WEB_PORTRAITS_DIR}
  COMMAND ${GAME_SITE_PICTURES} ${GAME_NATIVE_DIR}/image ${WEB_PICTURES_DIR} ${WEB_PORTRAITS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_PICTURES_STAMP}
  DEPENDS ${WEB_PICTURE_FILES} ${GAME_SITE_PICTURES}
  COMMENT "Writing the site's pictures as PNG")
add_custom_target(site_pictures DEPENDS ${WEB_PICTURES_STAMP})

add_executable(bangarotta_web ${CMAKE_SOURCE_DIR}/src/main/web_main.cpp ${WEB_PLATFORM_SOURCES})
target_link_libraries(bangarotta_web PRIVATE game)
set_target_properties(bangarotta_web PROPERTIES
  OUTPUT_NAME bangarotta
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${WEB_LIBRARIES};${WEB_DATA_FILES};${WEB_PICTURES_STAMP}")
add_dependencies(bangarotta_web site_pictures)
foreach(library IN LISTS WEB_LIBRARIES)
  target_link_options(bangarotta_web PRIVATE "SHELL:--js-library ${library}")
endforeach()
target_link_options(bangarotta_web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  "SHELL:--preload-file ${GAME_NATIVE_DIR}/dat@/dat"
  "SHELL:--preload-file ${WEB_PICTURES_DIR}@/image"
  "SHELL:--preload-file ${GAME_NATIVE_DIR}/sound@/sound")
