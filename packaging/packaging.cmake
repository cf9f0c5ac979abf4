# Installing the game like any Linux game, and the Debian package made from that install.
# The executable finds its data relative to itself (../share/games/bangarotta from games/), so the
# same files work under any prefix.

set(GAME_DATA_DESTINATION share/games/bangarotta)
set(CPACK_PACKAGE_CONTACT "The bangarotta developers <bangarotta@example.org>")

install(TARGETS bangarotta RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dat ${GAME_DIR}/image ${GAME_DIR}/sound
        DESTINATION ${GAME_DATA_DESTINATION})
install(DIRECTORY ${GAME_DIR}/icons/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/bangarotta.desktop DESTINATION share/applications)

# The README's screenshots, installed with the game. The metainfo names them at their installed
# place unless they are published on the web: AppStream's own checker wants web addresses.
set(GAME_SCREENSHOT_URL "" CACHE STRING
    "Web address the docs/ screenshots are published under (empty: their installed place)")
file(GLOB SCREENSHOTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
install(FILES ${SCREENSHOTS} DESTINATION ${GAME_DATA_DESTINATION}/screenshots)

# The metainfo and the manual page name the prefix they are installed under, known only then.
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
install(CODE "
  set(PROJECT_VERSION ${PROJECT_VERSION})
  set(SCREENSHOT_BASE \"${GAME_SCREENSHOT_URL}\")
  if(SCREENSHOT_BASE STREQUAL \"\")
    set(SCREENSHOT_BASE \"file://\${CMAKE_INSTALL_PREFIX}/${GAME_DATA_DESTINATION}/screenshots\")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/packaging/bangarotta.metainfo.xml
                 ${PACKAGING_OUT}/bangarotta.metainfo.xml @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/bangarotta.6 ${PACKAGING_OUT}/bangarotta.6 @ONLY)
  execute_process(COMMAND gzip -9nf ${PACKAGING_OUT}/bangarotta.6 COMMAND_ERROR_IS_FATAL ANY)
")
install(FILES ${PACKAGING_OUT}/bangarotta.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PACKAGING_OUT}/bangarotta.6.gz DESTINATION share/man/man6)

# Debian wants the copyright and a compressed changelog in the package's doc folder; a native
# package, versioned by upstream alone, names it changelog.gz.
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright ${PACKAGING_OUT}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${PACKAGING_OUT}/changelog @ONLY)
install(CODE "
  execute_process(COMMAND gzip -9nkf ${PACKAGING_OUT}/changelog COMMAND_ERROR_IS_FATAL ANY)
")
install(FILES ${PACKAGING_OUT}/copyright ${PACKAGING_OUT}/changelog.gz
        DESTINATION share/doc/bangarotta)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bangarotta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "home-run derby against twelve computer pitchers")
# CPack puts the summary first and indents these lines under it.
set(CPACK_PACKAGE_DESCRIPTION
    "バンガロッタ is a single-player baseball batting game: bat with the mouse
against twelve computer pitchers, each with tricks of their own. Home runs
score their distance, the points buy batting abilities, and each player's
progress is kept in their home.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-ipafont-gothic)
include(CPack)
