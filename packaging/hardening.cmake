# Debian's hardening, as its own packages are built with it: the flags dpkg-buildflags adds when
# every hardening feature is on (stack protector, fortified C library calls, format checks,
# relocations read-only and bound at start). Only those: optimisation and debug information stay
# the build type's. The Debian package is made from this build, so the installed game has them,
# and the tests run the code as it ships. The sanitizer and fuzzer builds go without: the
# fortified calls would go around their checks.
option(GAME_HARDENING "Build with Debian's hardening flags, from dpkg-buildflags" ON)

# The flags of `variable` (CXXFLAGS, CPPFLAGS, LDFLAGS...) that hardening=+all adds to those
# dpkg-buildflags gives with hardening=-all.
function(debian_hardening_flags variable out)
  foreach(setting plus minus)
    if(setting STREQUAL plus)
      set(options hardening=+all)
    else()
      set(options hardening=-all)
    endif()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${options}
              ${DPKG_BUILDFLAGS} --get ${variable}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(${setting} UNIX_COMMAND "${flags}")
  endforeach()
  if(minus)
    list(REMOVE_ITEM plus ${minus})
  endif()
  set(${out} ${plus} PARENT_SCOPE)
endfunction()

# Only the native Linux build: Debian's flags are for Debian's own toolchain, not the Windows
# cross-compiler or emscripten.
if(GAME_HARDENING AND NOT GAME_SANITIZE AND NOT GAME_FUZZ AND NOT CMAKE_CROSSCOMPILING)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    debian_hardening_flags(CXXFLAGS GAME_HARDENING_CXXFLAGS)
    debian_hardening_flags(CPPFLAGS GAME_HARDENING_CPPFLAGS)
    debian_hardening_flags(LDFLAGS GAME_HARDENING_LDFLAGS)
    message(STATUS "Debian's hardening: ${GAME_HARDENING_CXXFLAGS} ${GAME_HARDENING_CPPFLAGS} "
                   "${GAME_HARDENING_LDFLAGS}")
    # The game has no C sources; Debian's CFLAGS are its CXXFLAGS.
    add_compile_options(${GAME_HARDENING_CXXFLAGS})
    # The C library's fortified calls need the optimiser, and say so as a warning without it.
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${GAME_HARDENING_CPPFLAGS}>")
    add_link_options(${GAME_HARDENING_LDFLAGS})
  else()
    message(WARNING "dpkg-buildflags (package dpkg-dev) not found: the build is not hardened")
  endif()
endif()
