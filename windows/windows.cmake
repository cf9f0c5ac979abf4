# The Windows build, configured by ./windows/build with windows/toolchain.cmake: the same game
# library and SDL platform as on Linux, cross-compiled by Debian's MinGW-w64 and linked
# statically against the libraries windows/libraries.sh builds from Debian's sources, so that
# the game is one bangarotta.exe.
set(GAME_NATIVE_DIR ${CMAKE_SOURCE_DIR}/build/game CACHE PATH
    "The native build's runtime folder: the pictures, sounds and icon the Windows game ships")
set(GAME_DIR ${CMAKE_BINARY_DIR}/game)
enable_language(RC)

find_package(PkgConfig REQUIRED)
pkg_check_modules(WINDOWS_LIBS REQUIRED sdl2 freetype2 libpng)
# SDL2_ttf's CMake build installs no pkg-config file: it is found as a library.
find_library(SDL2_TTF_LIBRARY NAMES SDL2_ttf REQUIRED)

# One exe with no DLLs beside it: the C++ runtime and the threads library go in too.
add_link_options(-static -static-libgcc -static-libstdc++)
# Windows' headers without the rarely used parts, and min/max left to the standard library.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)

# The game library and the SDL platform with Windows' twins: wide-character file calls, the
# known folders, the process's working set, fonts found without fontconfig, a stderr that needs
# no holding and the clock on Windows' timers.
add_game_libraries(SYSTEM windows DESKTOP)
set(WINDOWS_SOURCE_DIR ${CMAKE_SOURCE_DIR}/src/platform/windows)
# Windows' own, with no twin: the known folders, and the console a windowed program attaches to.
target_sources(game PRIVATE ${WINDOWS_SOURCE_DIR}/known_folders.cpp)
target_sources(game_sdl PRIVATE ${WINDOWS_SOURCE_DIR}/parent_console.cpp)
# The known folders: SHGetKnownFolderPath, its folder ids and the memory it hands back.
target_link_libraries(game PUBLIC shell32 ole32 uuid)
target_include_directories(game_sdl PUBLIC ${WINDOWS_LIBS_STATIC_INCLUDE_DIRS})
target_compile_options(game_sdl PUBLIC ${WINDOWS_LIBS_STATIC_CFLAGS_OTHER})
target_link_libraries(game_sdl PUBLIC ${SDL2_TTF_LIBRARY} ${WINDOWS_LIBS_STATIC_LDFLAGS})
# The board's client: WinHTTP, part of Windows, and the header-only JSON reader of Debian's
# nlohmann-json3-dev. Its headers are copied alone into the build, so that no other header of
# this Linux machine is within the cross-compiler's reach.
target_link_libraries(game_board PUBLIC winhttp)
find_path(JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
file(COPY ${JSON_HEADERS}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json)
target_include_directories(game_board SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/json)

# The icon, the version and the manifest the exe carries.
string(REPLACE "." "," GAME_VERSION_COMMAS "${PROJECT_VERSION}.0")
configure_file(${CMAKE_SOURCE_DIR}/windows/bangarotta.rc.in ${CMAKE_BINARY_DIR}/bangarotta.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/bangarotta.rc PROPERTIES
  OBJECT_DEPENDS "${GAME_NATIVE_DIR}/icons/bangarotta.ico;${CMAKE_SOURCE_DIR}/windows/bangarotta.manifest")

add_executable(bangarotta WIN32 src/main/desktop_main.cpp ${CMAKE_BINARY_DIR}/bangarotta.rc)
target_link_libraries(bangarotta PRIVATE game_sdl game_board)
target_compile_definitions(bangarotta PRIVATE GAME_VERSION="${PROJECT_VERSION}")
set_target_properties(bangarotta PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GAME_DIR})

# The headless runner, a console program: its traces are compared with the Linux runner's.
add_executable(replay tools/replay/replay_main.cpp tools/replay/replay.cpp)
target_include_directories(replay PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(replay PRIVATE game)
set_target_properties(replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The floor of the benchmarks, for the start under wine beside the game's (bench/wine_start.sh).
add_executable(floor WIN32 bench/floor.cpp)
target_link_libraries(floor PRIVATE game_sdl)
set_target_properties(floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The runtime folder as the zip and the installer ship it: the tables, the native build's
# pictures and sounds, and the font with its licence.
set(FONT_DOCS /usr/share/doc/fonts-ipafont-gothic)
add_custom_target(game_files ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/dat ${GAME_DIR}/dat
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${GAME_NATIVE_DIR}/image ${GAME_DIR}/image
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${GAME_NATIVE_DIR}/sound ${GAME_DIR}/sound
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
          ${GAME_DIR}/fonts/ipag.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${FONT_DOCS}/copyright ${GAME_DIR}/fonts/IPA_Font_License.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${FONT_DOCS}/Readme_IPAfont00303.txt ${GAME_DIR}/fonts/)
