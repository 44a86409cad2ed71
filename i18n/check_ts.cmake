# Fails when the catalogue holds a text without English or with English not
# yet reviewed (lupdate marks the translations it carries over from another
# context "unfinished"; open them in Linguist or the .ts and confirm them).
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${LRELEASE} ${TS} -qm ${OUT}/problab_en.qm
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lrelease failed:\n${log}")
endif()
if(NOT log MATCHES "Generated [0-9]+ translation\\(s\\) \\([0-9]+ finished and 0 unfinished\\)")
  message(FATAL_ERROR "unfinished translations in ${TS}:\n${log}")
endif()
if(log MATCHES "Ignored [0-9]+ untranslated")
  message(FATAL_ERROR "texts without English in ${TS}:\n${log}")
endif()
file(READ ${TS} ts)
string(REGEX MATCHALL "<translation type=\"unfinished\"" unfinished "${ts}")
list(LENGTH unfinished count)
if(count GREATER 0)
  message(FATAL_ERROR "${count} unfinished or empty translations in ${TS}")
endif()
message(STATUS "${log}")
