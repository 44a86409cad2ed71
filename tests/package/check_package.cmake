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
    ./usr/share/metainfo/org.problab.ProbLab.metainfo.xml)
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
execute_process(COMMAND appstreamcli validate --no-net
                ${out}/root/usr/share/metainfo/org.problab.ProbLab.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate:\n${log}")
endif()
message(STATUS "package ${debs} checked")
