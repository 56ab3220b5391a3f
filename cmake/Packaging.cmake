# Installation into the usual places, and a Debian package made by CPack.
include(GNUInstallDirs)

install(TARGETS Tablorin tablorin-brand RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The same program under the lower-case name that commands usually have.
set(TABLORIN_PKG ${CMAKE_BINARY_DIR}/package-files)
file(MAKE_DIRECTORY ${TABLORIN_PKG})
file(CREATE_LINK Tablorin ${TABLORIN_PKG}/tablorin SYMBOLIC)
install(FILES ${TABLORIN_PKG}/tablorin DESTINATION ${CMAKE_INSTALL_BINDIR})

# Man pages and the changelog compressed, as Debian's policy asks.
set(compressed)
foreach(file assets/man/Tablorin.1 assets/man/tablorin-brand.1 assets/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${TABLORIN_PKG}/${name}.gz
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/${file} > ${TABLORIN_PKG}/${name}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/${file} VERBATIM)
  list(APPEND compressed ${TABLORIN_PKG}/${name}.gz)
endforeach()
# The desktop entry and the metainfo with their translations merged in.
tablorin_translate_template(${PROJECT_SOURCE_DIR}/assets/org.tablorin.Tablorin.desktop.in
                            ${TABLORIN_PKG}/org.tablorin.Tablorin.desktop desktop)
tablorin_translate_template(${PROJECT_SOURCE_DIR}/assets/org.tablorin.Tablorin.metainfo.xml.in
                            ${TABLORIN_PKG}/org.tablorin.Tablorin.metainfo.xml xml)
add_custom_target(tablorin_package_files ALL DEPENDS ${compressed} ${TABLORIN_PKG}/org.tablorin.Tablorin.desktop
                  ${TABLORIN_PKG}/org.tablorin.Tablorin.metainfo.xml)
install(FILES ${TABLORIN_PKG}/Tablorin.1.gz ${TABLORIN_PKG}/tablorin-brand.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TABLORIN_PKG}/changelog.gz ${PROJECT_SOURCE_DIR}/assets/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tablorin)
install(FILES ${TABLORIN_PKG}/org.tablorin.Tablorin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TABLORIN_PKG}/org.tablorin.Tablorin.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 128)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tablorin.png)
endforeach()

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
# The faces that stand in for the designed ones are not linked libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2")
# Without a URL opener a click on the sponsor does nothing visible.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
