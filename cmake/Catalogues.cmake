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
find_program(TABLORIN_MSGGREP msggrep REQUIRED)

# Called in the folder of the target that compiles the catalogues' source,
# where build rules of generated files must be: every catalogue, checked and
# compiled whole, into TABLORIN_CATALOGUES_CPP.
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

# tablorin_program_catalogues(TARGET NAME FOLDER...): TARGET carries only the
# texts its sources use, those of the catalogues' entries made from sources
# in the FOLDERs (src/ui ...), in a source of its own that takes the place of
# the whole catalogues. The desktop entry's, the metainfo's and the branding
# tool's texts, three quarters of each catalogue, stay out of the program.
function(tablorin_program_catalogues target name)
  set(mo_files)
  set(patterns)
  foreach(folder ${ARGN})
    list(APPEND patterns -N "${folder}/*")
  endforeach()
  foreach(lang ${TABLORIN_LANGUAGES})
    set(po ${CMAKE_BINARY_DIR}/po/${name}/${lang}.po)
    set(mo ${CMAKE_BINARY_DIR}/po/${name}/${lang}.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po/${name}
      COMMAND ${TABLORIN_MSGGREP} ${patterns} -o ${po} ${TABLORIN_PO_DIR}/${lang}.po
      COMMAND ${TABLORIN_MSGFMT} --check -o ${mo} ${po}
      DEPENDS ${TABLORIN_PO_DIR}/${lang}.po
      COMMENT "The ${lang} texts of the ${name} program"
      VERBATIM)
    list(APPEND mo_files ${mo})
  endforeach()
  set(cpp ${CMAKE_BINARY_DIR}/generated/text/Catalogues-${name}.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND ${CMAKE_COMMAND} "-DLANGUAGES=${TABLORIN_LANGUAGES}" -DMO_DIR=${CMAKE_BINARY_DIR}/po/${name}
            -DOUTPUT=${cpp} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogues.cmake
    DEPENDS ${mo_files} ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogues.cmake ${TABLORIN_PO_DIR}/LINGUAS
    COMMENT "Building the ${name} program's texts into it"
    VERBATIM)
  target_sources(${target} PRIVATE ${cpp})
endfunction()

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
