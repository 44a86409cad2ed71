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
    ./usr/share/icons/hicolor/16x16/apps/org.problab.ProbLab.png
    ./usr/share/icons/hicolor/256x256/apps/org.problab.ProbLab.png
    ./usr/share/icons/hicolor/16x16/mimetypes/application-x-problab-work.png
    ./usr/share/icons/hicolor/256x256/mimetypes/application-x-problab-work.png
    ./usr/share/mime/packages/org.problab.ProbLab.xml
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
# The PDF libraries' module, in a folder of the program's own that the
# system's linker does not search (so no ldconfig call either).
if(NOT listing MATCHES " \\./usr/lib/[a-z0-9_]+-linux-gnu[a-z0-9_]*/problab/libproblab_pdf\\.so\n")
  message(FATAL_ERROR "the PDF module is missing from the package:\n${listing}")
endif()
# Nothing of the build or the tests may travel with the program.
if(listing MATCHES "test|bench|fuzz|snapshot|\\.a\n")
  message(FATAL_ERROR "the package holds build or test files:\n${listing}")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
# The module's libraries count too, though the program does not link them.
foreach(lib libqt6widgets6 libqt6charts6 libc6 libqpdf libpoppler-qt6)
  if(NOT depends MATCHES "${lib}")
    message(FATAL_ERROR "Depends lacks ${lib}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -x ${debs} ${out}/root RESULT_VARIABLE rc)
# The program as installed finds its PDF module: it writes a report with
# the record inside (qpdf) and reads that record back.
set(home ${out}/home)
file(MAKE_DIRECTORY ${home})
set(isolated XDG_CONFIG_HOME=${home}/config XDG_DATA_HOME=${home}/data
    XDG_STATE_HOME=${home}/state QT_QPA_PLATFORM=offscreen)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${isolated} ${out}/root/usr/bin/problab
                        --report ${out}/report.pdf
                        --session ${SOURCE_DIR}/tests/shell/fixtures/session-v1-variant2-finished.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0 OR NOT EXISTS ${out}/report.pdf)
  message(FATAL_ERROR "the installed program wrote no report (${rc}):\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${isolated} ${out}/root/usr/bin/problab
                        --verify ${out}/report.pdf
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(log MATCHES "PDF|libproblab_pdf" OR NOT log MATCHES "report\\.pdf: ")
  message(FATAL_ERROR "the installed program did not read its report's record (${rc}):\n${log}")
endif()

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
# A file manager starts the program on a work: the entry takes a file and
# names the types it opens.
if(NOT entry MATCHES "\nExec=problab %f\n" OR
   NOT entry MATCHES "\nMimeType=application/x-problab-work;application/pdf;\n")
  message(FATAL_ERROR "the desktop entry does not open saved works:\n${entry}")
endif()
# The MIME type of a saved work: valid for shared-mime-info, and it tells a
# session file from other JSON by its content.
find_program(UPDATE_MIME update-mime-database)
find_program(GIO gio)
if(UPDATE_MIME)
  file(MAKE_DIRECTORY ${out}/mime/packages)
  file(COPY ${out}/root/usr/share/mime/packages/org.problab.ProbLab.xml
       DESTINATION ${out}/mime/packages)
  execute_process(COMMAND ${UPDATE_MIME} ${out}/mime RESULT_VARIABLE rc
                  OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT rc EQUAL 0 OR log MATCHES "[Ww]arning|[Ee]rror")
    message(FATAL_ERROR "update-mime-database:\n${log}")
  endif()
  if(NOT EXISTS ${out}/mime/application/x-problab-work.xml)
    message(FATAL_ERROR "the MIME type application/x-problab-work was not registered")
  endif()
  if(GIO)
    file(WRITE ${out}/work.json "{\n    \"calculator\": [\n    ],\n    \"format\": \"problab-session\"\n}\n")
    file(WRITE ${out}/other.json "{\n    \"format\": \"something-else\"\n}\n")
    foreach(pair "work.json;application/x-problab-work" "other.json;application/json")
      list(GET pair 0 name)
      list(GET pair 1 type)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${out} XDG_DATA_DIRS=${out}:/usr/share
                              ${GIO} info -a standard::content-type ${out}/${name}
                      OUTPUT_VARIABLE seen OUTPUT_STRIP_TRAILING_WHITESPACE)
      string(REGEX REPLACE ".*standard::content-type: ([^\n]*).*" "\\1" seen "${seen}")
      if(NOT seen STREQUAL type)
        message(FATAL_ERROR "gio takes ${name} for '${seen}', not ${type}")
      endif()
    endforeach()
  endif()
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

# The metainfo carries what software centres show, and no web address: the
# project has none of its own yet, and an address that leads nowhere is
# worse than none.
file(READ ${out}/root/usr/share/metainfo/org.problab.ProbLab.metainfo.xml metainfo)
foreach(part "<developer_name>" "<release version=\"${VERSION}\"" "<launchable")
  string(FIND "${metainfo}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks ${part}")
  endif()
endforeach()
if(metainfo MATCHES "https?://")
  message(FATAL_ERROR "the metainfo names a web address the project does not have")
endif()
execute_process(COMMAND dpkg-deb -f ${debs} Homepage OUTPUT_VARIABLE homepage
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT homepage STREQUAL "")
  message(FATAL_ERROR "the package names a home page the project does not have: ${homepage}")
endif()
message(STATUS "package ${debs} checked")
