# Installing, laid out as a Debian game: the program in games/, its files in share/games/isledefence/
# (the program finds them from its own folder), and the desktop entry, the icons and the AppStream
# metadata where desktops and software centres look for them. `cpack -G DEB` packs the same tree
# under /usr.
#
#   cmake --install build --prefix /some/where
#   (cd build && cpack -G DEB)

set(ISLE_INSTALL_BINDIR games)
set(ISLE_INSTALL_DATADIR share/games/isledefence)
# The desktop's name for the game (reverse domain style, as AppStream wants it): the desktop entry
# and the metadata are named after it; the program, its icon and its folders are "isledefence".
set(ISLE_APP_ID org.isledefence.IsleDefence)
set(ISLE_ICON_SIZES 16 24 32 48 64 128 256)
# The day this version was released, for the AppStream release list.
set(ISLE_RELEASE_DATE 2026-12-26)

install(TARGETS isledefence RUNTIME DESTINATION ${ISLE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Resources/ DESTINATION ${ISLE_INSTALL_DATADIR})

configure_file(${CMAKE_SOURCE_DIR}/packaging/isledefence.desktop.in
               ${CMAKE_BINARY_DIR}/packaging/${ISLE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/isledefence.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ISLE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ISLE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ISLE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icons are drawn by tools/build-content.sh (--only icons) from assets/icon/isledefence.svg.
foreach(size ${ISLE_ICON_SIZES})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/${size}x${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME isledefence.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/isledefence.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/isledefence)

# ---------------------------------------------------------------- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME isledefence)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Isle Defence")
set(CPACK_PACKAGE_CONTACT "Isle Defence developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tower-defence game for touch screens")
# The long description under the summary (each line is indented by CPack).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Soldiers, cars, tanks, helicopters and planes walk fixed routes in waves,\n\
and you build six kinds of towers on fixed places, upgrade and sell them,\n\
across a campaign of three islands with nine levels each.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds them (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The pictures and sounds are compressed already: gzip packs them as small as xz, far faster.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
