# Installation into the usual places, and a Debian package made by CPack.
include(GNUInstallDirs)

install(TARGETS Tablorin tablorin-brand RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/org.tablorin.Tablorin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/org.tablorin.Tablorin.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 128)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tablorin.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/man/Tablorin.1 ${PROJECT_SOURCE_DIR}/assets/man/tablorin-brand.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tablorin)
set(CPACK_PACKAGE_VENDOR "The Tablorin developers")
set(CPACK_PACKAGE_CONTACT "The Tablorin developers <developers@tablorin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "practise the multiplication tables from 1 to 12")
set(CPACK_PACKAGE_DESCRIPTION "A small program in which a child practises the multiplication tables:\n one question at a time, a verdict for every answer, a score and a progress bar,\n one table or random tables, and a see-through window to look a table up.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The face that stands in for Comic Sans MS is not a linked library.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue")
include(CPack)
