# cmake -DROOT=DIR -DWORK=DIR -P catalogue_check.cmake
# The catalogues against the texts the sources show today: the template is
# current, and every language translates every text, none of them fuzzy,
# with the format directives and the access keys of the English.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND bash ${ROOT}/tools/extract-texts.sh ${WORK}/now.pot RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "extracting the texts failed:\n${err}")
endif()
set(failures "")
# The template in po/ has exactly the texts of the sources.
foreach(pair "${ROOT}/po/Tablorin.pot;${WORK}/now.pot" "${WORK}/now.pot;${ROOT}/po/Tablorin.pot")
  list(GET pair 0 def)
  list(GET pair 1 ref)
  execute_process(COMMAND msgcmp --use-untranslated ${def} ${ref} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "po/Tablorin.pot is not current (run tools/update-po.sh):\n${err}\n")
  endif()
endforeach()
file(STRINGS ${ROOT}/po/LINGUAS languages REGEX "^[a-z]")
if(NOT languages)
  message(FATAL_ERROR "po/LINGUAS names no language")
endif()
foreach(lang ${languages})
  # Missing, untranslated and fuzzy entries all fail here.
  execute_process(COMMAND msgcmp ${ROOT}/po/${lang}.po ${WORK}/now.pot RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "po/${lang}.po does not translate every text:\n${err}\n")
  endif()
  execute_process(COMMAND msgattrib --only-fuzzy --no-obsolete ${ROOT}/po/${lang}.po OUTPUT_VARIABLE fuzzy)
  if(NOT fuzzy STREQUAL "")
    string(APPEND failures "po/${lang}.po has fuzzy entries:\n${fuzzy}\n")
  endif()
  # --check-accelerators: a caption with an access key in English has
  # exactly one in the translation too, so that the translator, not the
  # program, chooses which letter a child presses.
  execute_process(COMMAND msgfmt --check --check-accelerators=& --statistics -o /dev/null ${ROOT}/po/${lang}.po
                  RESULT_VARIABLE rc ERROR_VARIABLE stats)
  message(STATUS "${lang}: ${stats}")
  if(NOT rc EQUAL 0)
    string(APPEND failures "msgfmt --check --check-accelerators=& po/${lang}.po failed:\n${stats}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
