# Installing the game like any Linux game, and the Debian package made from that install.
# The layout is set beside the game library, which compiles it in (CMakeLists.txt).

set(CPACK_PACKAGE_CONTACT "The bangarotta developers <bangarotta@example.org>")

install(TARGETS bangarotta RUNTIME DESTINATION ${GAME_BIN_DESTINATION})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dat ${GAME_DIR}/image ${GAME_DIR}/sound
        DESTINATION ${GAME_DATA_DESTINATION})
install(DIRECTORY ${GAME_DIR}/icons/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/bangarotta.desktop DESTINATION share/applications)

# Software centres show screenshots from the web only, so the metainfo names the screenshots in
# docs/ only once they are published: both sets, English and Japanese, under this address.
set(GAME_SCREENSHOT_URL "" CACHE STRING
    "Web address the docs/ screenshots are published under (empty: the metainfo names none)")
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The metainfo naming the screenshots under `url`, or none when it is empty, written to `file`.
function(write_metainfo url file)
  set(SCREENSHOTS "")
  if(NOT url STREQUAL "")
    set(shots title select pitch home-run level-up result)
    set(captions_en "The title screen" "Choosing the next of the twelve opponents"
        "A pitch on its way to the plate, the bat held in the strike zone"
        "A home run carried over the fence, its distance scored"
        "Points spent on power, contact and speed" "The result of a derby")
    set(captions_ja "タイトル画面" "12人の対戦相手から次の相手を選ぶ"
        "ストライクゾーンにバットを構え、投球を待つ" "フェンスを越えたホームランと、その飛距離"
        "ポイントでパワー、ミート、スピードを上げる" "ホームラン競争の結果")
    set(SCREENSHOTS "  <screenshots>\n")
    foreach(i RANGE 5)
      list(GET shots ${i} shot)
      list(GET captions_en ${i} caption_en)
      list(GET captions_ja ${i} caption_ja)
      if(i EQUAL 0)
        string(APPEND SCREENSHOTS "    <screenshot type=\"default\">\n")
      else()
        string(APPEND SCREENSHOTS "    <screenshot>\n")
      endif()
      string(APPEND SCREENSHOTS
        "      <caption>${caption_en}</caption>\n"
        "      <caption xml:lang=\"ja\">${caption_ja}</caption>\n"
        "      <image type=\"source\">${url}/${shot}-en.png</image>\n"
        "      <image type=\"source\" xml:lang=\"ja\">${url}/${shot}.png</image>\n"
        "    </screenshot>\n")
    endforeach()
    string(APPEND SCREENSHOTS "  </screenshots>\n")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/packaging/bangarotta.metainfo.xml ${file} @ONLY)
endfunction()

write_metainfo("${GAME_SCREENSHOT_URL}" ${PACKAGING_OUT}/bangarotta.metainfo.xml)
# AppStream's checker on the metainfo as configured and as it would be with the screenshots
# published: no error either way. Its one warning, the id that is not a reverse domain name, stays.
write_metainfo("https://example.org/bangarotta/docs"
               ${PACKAGING_OUT}/check/bangarotta.metainfo.xml)
set(VALIDATE_METAINFO [[out=$(appstreamcli validate --no-net "$1" 2>&1)
                         echo "$out"
                         echo "$out" | grep -q '^E:' && exit 1
                         echo "$out" | grep -qi 'validation']])
add_test(NAME packaging_metainfo_validates
         COMMAND sh -c "${VALIDATE_METAINFO}" sh ${PACKAGING_OUT}/bangarotta.metainfo.xml)
add_test(NAME packaging_metainfo_with_screenshots_validates
         COMMAND sh -c "${VALIDATE_METAINFO}" sh ${PACKAGING_OUT}/check/bangarotta.metainfo.xml)
add_test(NAME packaging_desktop_entry_validates
         COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/packaging/bangarotta.desktop)

# The manual pages, English and Japanese, name the prefix they are installed under, known only
# then.
install(CODE "
  set(PROJECT_VERSION ${PROJECT_VERSION})
  foreach(page bangarotta.6 bangarotta.ja.6)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/\${page} ${PACKAGING_OUT}/\${page} @ONLY)
    execute_process(COMMAND gzip -9nf ${PACKAGING_OUT}/\${page} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
")
install(FILES ${PACKAGING_OUT}/bangarotta.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PACKAGING_OUT}/bangarotta.6.gz DESTINATION share/man/man6)
install(FILES ${PACKAGING_OUT}/bangarotta.ja.6.gz DESTINATION share/man/ja/man6
        RENAME bangarotta.6.gz)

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
# ca-certificates: the authorities libcurl checks an https board against.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, ca-certificates")
include(CPack)
