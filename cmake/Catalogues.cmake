# The translations: po/LINGUAS names the languages, po/LL.po holds each. Every
# catalogue is checked by msgfmt and built into the programs; the desktop
# entry and the metainfo get their translations from the same files.
find_program(TABLORIN_MSGFMT msgfmt REQUIRED)
set(TABLORIN_PO_DIR ${PROJECT_SOURCE_DIR}/po)
file(STRINGS ${TABLORIN_PO_DIR}/LINGUAS TABLORIN_LANGUAGES REGEX "^[a-z]")
# The locale a language's tests run in: the language with the country of
# its schools (de_DE, ar_EG, he_IL); a code with its country (pt_BR) is one
# already.
set(tablorin_countries ar=EG el=GR fa=IR he=IL uk=UA)
set(TABLORIN_LANGUAGE_LOCALES)
foreach(lang ${TABLORIN_LANGUAGES})
  string(TOUPPER ${lang} country)
  foreach(pair ${tablorin_countries})
    if(pair MATCHES "^${lang}=(.*)$")
      set(country ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(lang MATCHES "_")
    list(APPEND TABLORIN_LANGUAGE_LOCALES ${lang})
  else()
    list(APPEND TABLORIN_LANGUAGE_LOCALES ${lang}_${country})
  endif()
endforeach()
# Beside them, locales that another language's catalogue serves: Portugal's
# Portuguese (the Brazilian catalogue) and the Maghreb's Arabic (Western
# digits, sums left to right).
set(TABLORIN_VARIANT_LOCALES pt_PT ar_MA)

set(TABLORIN_CATALOGUES_CPP ${CMAKE_BINARY_DIR}/generated/text/Catalogues.cpp)

# Called in the folder of the target that compiles the catalogues' source,
# where build rules of generated files must be.
macro(tablorin_add_catalogue_rules)
set(mo_files)
foreach(lang ${TABLORIN_LANGUAGES})
  set(mo ${CMAKE_BINARY_DIR}/po/${lang}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
    COMMAND ${TABLORIN_MSGFMT} --check -o ${mo} ${TABLORIN_PO_DIR}/${lang}.po
    DEPENDS ${TABLORIN_PO_DIR}/${lang}.po
    COMMENT "Checking and compiling the ${lang} catalogue"
    VERBATIM)
  list(APPEND mo_files ${mo})
endforeach()

add_custom_command(OUTPUT ${TABLORIN_CATALOGUES_CPP}
  COMMAND ${CMAKE_COMMAND} "-DLANGUAGES=${TABLORIN_LANGUAGES}" -DMO_DIR=${CMAKE_BINARY_DIR}/po
          -DOUTPUT=${TABLORIN_CATALOGUES_CPP} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogues.cmake
  DEPENDS ${mo_files} ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogues.cmake ${TABLORIN_PO_DIR}/LINGUAS
  COMMENT "Building the catalogues into the program"
  VERBATIM)
endmacro()

# translate_template(TEMPLATE OUTPUT desktop|xml): the desktop entry or the
# metainfo with every language's texts merged in.
set(TABLORIN_PO_FILES)
foreach(lang ${TABLORIN_LANGUAGES})
  list(APPEND TABLORIN_PO_FILES ${TABLORIN_PO_DIR}/${lang}.po)
endforeach()
function(tablorin_translate_template template output kind)
  add_custom_command(OUTPUT ${output}
    COMMAND ${TABLORIN_MSGFMT} --${kind} --template=${template} -d ${TABLORIN_PO_DIR} -o ${output}
    DEPENDS ${template} ${TABLORIN_PO_DIR}/LINGUAS ${TABLORIN_PO_FILES}
    VERBATIM)
endfunction()
