# The Windows Installer package of the program as built, made by
# tools/make-msi.sh where msitools' wixl is installed (the test command's kit).
find_program(TABLORIN_WIXL wixl)
if(TABLORIN_WIXL)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TABLORIN_MSI_ARCH x64)
  else()
    set(TABLORIN_MSI_ARCH x86)
  endif()
  set(TABLORIN_MSI ${CMAKE_BINARY_DIR}/Tablorin-${PROJECT_VERSION}-${TABLORIN_MSI_ARCH}.msi)
  add_custom_command(OUTPUT ${TABLORIN_MSI}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/make-msi.sh $<TARGET_FILE:Tablorin> ${CMAKE_BINARY_DIR}
    DEPENDS Tablorin ${PROJECT_SOURCE_DIR}/tools/make-msi.sh ${PROJECT_SOURCE_DIR}/assets/msi/Tablorin.wxs
            ${PROJECT_SOURCE_DIR}/assets/tablorin.ico
    VERBATIM)
  add_custom_target(tablorin_msi ALL DEPENDS ${TABLORIN_MSI})
endif()
