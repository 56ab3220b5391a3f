# Installation into the usual places, and a Debian package made by CPack.
include(GNUInstallDirs)

install(TARGETS Tablorin tablorin-brand RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The same program under the lower-case name that commands usually have.
set(TABLORIN_PKG ${CMAKE_BINARY_DIR}/package-files)
file(MAKE_DIRECTORY ${TABLORIN_PKG})
file(CREATE_LINK Tablorin ${TABLORIN_PKG}/tablorin SYMBOLIC)
install(FILES ${TABLORIN_PKG}/tablorin DESTINATION ${CMAKE_INSTALL_BINDIR})
# And its manual page under that name too.
file(CREATE_LINK Tablorin.1.gz ${TABLORIN_PKG}/tablorin.1.gz SYMBOLIC)
install(FILES ${TABLORIN_PKG}/tablorin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Man pages and the changelog compressed, as Debian's policy asks; the
# changelog made from NEWS.md, the man pages given the project's version.
set(compressed)
foreach(page Tablorin tablorin-brand)
  configure_file(${PROJECT_SOURCE_DIR}/assets/man/${page}.1.in ${TABLORIN_PKG}/${page}.1 @ONLY)
endforeach()
add_custom_command(OUTPUT ${TABLORIN_PKG}/changelog
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/news.py ${PROJECT_SOURCE_DIR}/NEWS.md changelog > ${TABLORIN_PKG}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/NEWS.md ${PROJECT_SOURCE_DIR}/tools/news.py VERBATIM)
foreach(name Tablorin.1 tablorin-brand.1 changelog)
  add_custom_command(OUTPUT ${TABLORIN_PKG}/${name}.gz
    COMMAND gzip -9nc ${TABLORIN_PKG}/${name} > ${TABLORIN_PKG}/${name}.gz
    DEPENDS ${TABLORIN_PKG}/${name} VERBATIM)
  list(APPEND compressed ${TABLORIN_PKG}/${name}.gz)
endforeach()
# The desktop entry and the metainfo with their translations merged in; the
# metainfo's releases from NEWS.md.
execute_process(COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/news.py ${PROJECT_SOURCE_DIR}/NEWS.md releases
                OUTPUT_VARIABLE TABLORIN_RELEASES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/assets/org.tablorin.Tablorin.metainfo.xml.in
               ${TABLORIN_PKG}/org.tablorin.Tablorin.metainfo.xml.in @ONLY)
tablorin_translate_template(${PROJECT_SOURCE_DIR}/assets/org.tablorin.Tablorin.desktop.in
                            ${TABLORIN_PKG}/org.tablorin.Tablorin.desktop desktop)
tablorin_translate_template(${TABLORIN_PKG}/org.tablorin.Tablorin.metainfo.xml.in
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
set(CPACK_PACKAGE_DESCRIPTION "A small program in which a child practises the multiplication tables:\n one question at a time, a verdict for every answer, a score and a progress\n bar, one table or random tables, and a see-through window to look a table up.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces that stand in for the designed ones are not linked libraries.
# The faces that draw each language's letters (ui::ShownFaceName).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-comic-neue, fonts-liberation2, fonts-sil-andika, fonts-comfortaa, fonts-dejavu-core")
# Without a URL opener a click on the sponsor does nothing visible.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
  # A cross build's package is for its target (arm64 from aarch64-linux-gnu),
  # and dpkg-shlibdeps reads the target's libraries and their packages: CPack
  # runs it with the target's architecture in its environment.
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -q DEB_HOST_ARCH
                  OUTPUT_VARIABLE deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT deb_arch)
    message(FATAL_ERROR "no Debian architecture for ${CMAKE_LIBRARY_ARCHITECTURE} (dpkg-architecture, in dpkg-dev)")
  endif()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_arch})
  file(WRITE ${CMAKE_BINARY_DIR}/CPackTarget.cmake "set(ENV{DEB_HOST_ARCH} ${deb_arch})\n")
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackTarget.cmake)
endif()
include(CPack)
