# The Windows Installer package of the program as built, made by
# tools/make-msi.sh where msitools' wixl is installed (the test command's kit).
find_program(TABLORIN_WIXL wixl)
if(TABLORIN_WIXL)
  # The package's name and architecture by make-msi.sh's own rule.
  math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/tools/make-msi.sh --name ${PROJECT_VERSION} ${bits}
                  OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT name MATCHES "^Tablorin-.*-(x86|x64)\\.msi$")
    message(FATAL_ERROR "make-msi.sh --name gave an unknown package name: ${name}")
  endif()
  set(TABLORIN_MSI_ARCH ${CMAKE_MATCH_1})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/make-msi.sh)
  set(TABLORIN_MSI ${CMAKE_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${TABLORIN_MSI}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/make-msi.sh $<TARGET_FILE:Tablorin> ${CMAKE_BINARY_DIR}
    DEPENDS Tablorin ${PROJECT_SOURCE_DIR}/tools/make-msi.sh ${PROJECT_SOURCE_DIR}/assets/msi/Tablorin.wxs
            ${PROJECT_SOURCE_DIR}/assets/tablorin.ico
    VERBATIM)
  add_custom_target(tablorin_msi ALL DEPENDS ${TABLORIN_MSI})
endif()
