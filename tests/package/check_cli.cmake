# Runs the real program the way a user at a terminal does, without a display
# (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM): --help, --version and bad
# options must answer, with their status, without opening a window; the
# language follows the locale.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/config)

# run(<name> <status> <stdout regexes> <stderr regex> <locale> args...): each
# of the stdout regexes (a list) must match.
function(run name status out err locale)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=QT_QPA_PLATFORM --unset=PROBLAB_LANG --unset=LANGUAGE --unset=LC_ALL
            --unset=LC_MESSAGES LANG=${locale} XDG_CONFIG_HOME=${OUT}/config
            ${PROGRAM} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 20)
  set(failed "")
  if(NOT "${rc}" STREQUAL "${status}")
    string(APPEND failed "status ${rc}, not ${status}; ")
  endif()
  foreach(re IN LISTS out)
    if(NOT stdout MATCHES "${re}")
      string(APPEND failed "standard output does not match '${re}'; ")
    endif()
  endforeach()
  if(NOT stderr MATCHES "${err}")
    string(APPEND failed "standard error does not match '${err}'; ")
  endif()
  if(failed)
    message(SEND_ERROR "${name} (problab ${ARGN}, LANG=${locale}): ${failed}\n"
                       "--- stdout:\n${stdout}--- stderr:\n${stderr}")
  else()
    message(STATUS "${name}: ok")
  endif()
endfunction()

set(usage "^(Usage|Использование): [^\n]*problab")
set(options "--variant <N>.*--seed <S>.*--lang <ru\\|en>.*--student <")
set(nothing "^$")

# Help and version: standard output, status 0, nothing on standard error.
foreach(help --help -h)
  run(help_en${help} 0 "${usage};${options};-h, --help +Show this help and exit"
      "${nothing}" en_GB.UTF-8 ${help})
  run(help_ru${help} 0 "${usage};${options};-h, --help +Показать эту справку и выйти"
      "${nothing}" ru_RU.UTF-8 ${help})
endforeach()
foreach(version --version -v)
  run(version${version} 0 "^problab ${VERSION}\n" "${nothing}" C.UTF-8 ${version})
endforeach()

# The language follows the locale: English for an English locale, Russian for
# any other; --lang overrides it.
run(locale_us 0 "Show this help" "${nothing}" en_US.UTF-8 --help)
run(locale_de 0 "Показать эту справку" "${nothing}" de_DE.UTF-8 --help)
run(locale_c 0 "Показать эту справку" "${nothing}" C --help)
run(lang_overrides 0 "Show this help" "${nothing}" ru_RU.UTF-8 --lang en --help)
run(lang_overrides_en 0 "Показать эту справку" "${nothing}" en_US.UTF-8 --lang=ru -h)

# Bad options: a message naming the option on standard error, status 2, and
# no window (there is no display to open one on).
set(hint "\nFor the list of options: problab --help\n$")
run(variant_zero 2 "${nothing}" "^problab: --variant: \"0\" is not a variant number \\(1 to 18\\)${hint}"
    en_US.UTF-8 --variant 0)
run(variant_big 2 "${nothing}" "^problab: --variant: \"19\"" en_US.UTF-8 --variant 19)
run(variant_text 2 "${nothing}" "^problab: --variant: «пять» — не номер варианта" ru_RU.UTF-8
    --variant пять)
run(variant_missing 2 "${nothing}" "^problab: .*variant" en_US.UTF-8 --variant)
run(seed_negative 2 "${nothing}" "^problab: --seed: \"-1\"" en_US.UTF-8 --seed -1)
run(seed_big 2 "${nothing}" "^problab: --seed: \"4294967296\"" en_US.UTF-8 --seed=4294967296)
run(lang_unknown 2 "${nothing}" "^problab: --lang: language \"de\"|^problab: --lang: язык «de»"
    en_US.UTF-8 --lang de)
run(option_unknown 2 "${nothing}" "^problab: .*bogus" en_US.UTF-8 --bogus)
# A work to open must be there; a second one is one too many.
run(argument_missing 2 "${nothing}" "^problab: no file \"file.txt\"" en_US.UTF-8 file.txt)
run(argument_extra 2 "${nothing}" "^problab: unexpected argument \"" en_US.UTF-8 ${PROGRAM}
    ${PROGRAM})
run(student_empty 2 "${nothing}" "^problab: --student: the student's name is needed" en_US.UTF-8
    --student " ")
run(student_and_variant 2 "${nothing}" "^problab: --student assigns" en_US.UTF-8
    --student "Ivanov I. I., 101" --variant 3)
run(date_bad 2 "${nothing}" "^problab: --date: \"2025-13-01\"" en_US.UTF-8
    --student "Ivanov I. I., 101" --date 2025-13-01)

# Good options go on to open the windows, which needs a display: without one
# the program says so in the interface language, and ends with 1, not with
# Qt's abort.
run(no_display_ru 1 "${nothing}"
    "^problab: нет дисплея: запустите в графическом сеансе или с --report/--verify\n$"
    ru_RU.UTF-8 --variant 3 --seed 5)
run(no_display_en 1 "${nothing}"
    "^problab: no display: start it in a graphical session, or with --report/--verify\n$"
    en_US.UTF-8 --variant 3 --seed 5)
# A display named and not there: the same, after Qt's own lines.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY DISPLAY=:97 QT_QPA_PLATFORM=xcb
          --unset=PROBLAB_LANG LANG=en_US.UTF-8 XDG_CONFIG_HOME=${OUT}/config
          ${PROGRAM} --variant 3 --seed 5
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE stderr TIMEOUT 20)
if(NOT "${rc}" STREQUAL "1" OR NOT stderr MATCHES "problab: no display: start it")
  message(SEND_ERROR "an unreachable display: status ${rc}\n--- stderr:\n${stderr}")
else()
  message(STATUS "unreachable_display: ok")
endif()
