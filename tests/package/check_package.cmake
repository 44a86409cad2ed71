# Builds the Debian package into a scratch folder and checks what it holds.
set(out ${BUILD_DIR}/package-check)
file(REMOVE_RECURSE ${out})
file(MAKE_DIRECTORY ${out})

execute_process(COMMAND cpack -G DEB -B ${out} --config ${BUILD_DIR}/CPackConfig.cmake
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
file(GLOB debs ${out}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c failed")
endif()
foreach(path
    ./usr/bin/problab
    ./usr/share/applications/org.problab.ProbLab.desktop
    ./usr/share/icons/hicolor/scalable/apps/org.problab.ProbLab.svg
    ./usr/share/metainfo/org.problab.ProbLab.metainfo.xml
    ./usr/share/doc/problab/copyright
    ./usr/share/doc/problab/changelog.gz
    ./usr/share/man/man1/problab.1.gz
    ./usr/share/man/ru/man1/problab.1.gz)
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${path} is missing from the package:\n${listing}")
  endif()
endforeach()
# Nothing of the build or the tests may travel with the program.
if(listing MATCHES "test|bench|fuzz|snapshot|\\.a\n")
  message(FATAL_ERROR "the package holds build or test files:\n${listing}")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
foreach(lib libqt6widgets6 libqt6charts6 libc6)
  if(NOT depends MATCHES "${lib}")
    message(FATAL_ERROR "Depends lacks ${lib}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -x ${debs} ${out}/root RESULT_VARIABLE rc)
execute_process(COMMAND desktop-file-validate
                ${out}/root/usr/share/applications/org.problab.ProbLab.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate:\n${log}")
endif()
# One window per work: the desktop offers no "new window" for it.
file(READ ${out}/root/usr/share/applications/org.problab.ProbLab.desktop entry)
if(NOT entry MATCHES "\nX-GNOME-SingleWindow=true\n")
  message(FATAL_ERROR "the desktop entry does not say the program has one window:\n${entry}")
endif()
execute_process(COMMAND appstreamcli validate --no-net
                ${out}/root/usr/share/metainfo/org.problab.ProbLab.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate:\n${log}")
endif()

# What a distribution asks of a package: lintian finds no error and no
# warning (informational tags are shown, not held against it).
find_program(LINTIAN lintian REQUIRED)
execute_process(COMMAND ${LINTIAN} --info --pedantic ${debs}
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE err)
string(REGEX REPLACE "[^\n]*running with root privileges[^\n]*\n?" "" err "${err}")
if(log MATCHES "(^|\n)[EW]: " OR err MATCHES "[^ \n]")
  message(FATAL_ERROR "lintian:\n${log}${err}")
endif()
if(log)
  message(STATUS "lintian notes:\n${log}")
endif()

# The manual pages, English and Russian, render without a warning of groff.
foreach(page usr/share/man/man1/problab.1.gz usr/share/man/ru/man1/problab.1.gz)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                          man --warnings -E UTF-8 -l ${out}/root/${page}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE log)
  if(NOT rc EQUAL 0 OR log)
    message(FATAL_ERROR "man -l ${page}: status ${rc}\n${log}")
  endif()
  # Every option of the command line, and the session file among the files.
  foreach(option --help --version --variant --seed --lang --student --date --report --session
                 --verify --key --code --assign --grade --class --csv --pdf session.json)
    string(FIND "${text}" "${option}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${page} does not document ${option}")
    endif()
  endforeach()
endforeach()

# The copyright file is machine-readable and names the licence.
file(READ ${out}/root/usr/share/doc/problab/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
   OR NOT copyright MATCHES "\nLicense: GPL-3.0-or-later\n")
  message(FATAL_ERROR "copyright is not a machine-readable GPL-3.0-or-later file:\n${copyright}")
endif()

# The desktop entry names the window class the program's windows carry (the
# application name), and its Russian name is not its generic name.
file(STRINGS ${out}/root/usr/share/applications/org.problab.ProbLab.desktop entry)
set(name_ru "")
set(generic_ru "")
set(wmclass "")
foreach(line IN LISTS entry)
  if(line MATCHES "^Name\\[ru\\]=(.*)")
    set(name_ru "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^GenericName\\[ru\\]=(.*)")
    set(generic_ru "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^StartupWMClass=(.*)")
    set(wmclass "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT wmclass STREQUAL "problab")
  message(FATAL_ERROR "StartupWMClass is '${wmclass}', not the application name 'problab'")
endif()
if(name_ru STREQUAL "" OR name_ru STREQUAL generic_ru)
  message(FATAL_ERROR "Name[ru] '${name_ru}' must be set and differ from GenericName[ru]")
endif()

# The metainfo carries what software centres show.
file(READ ${out}/root/usr/share/metainfo/org.problab.ProbLab.metainfo.xml metainfo)
foreach(part "<screenshot type=\"default\">" "<image>https://" "<url type=\"homepage\">"
             "<developer_name>" "<release version=\"${VERSION}\"")
  string(FIND "${metainfo}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks ${part}")
  endif()
endforeach()
message(STATUS "package ${debs} checked")
