# Builds the Debian package from a fresh clone of the committed tree with
# dpkg-buildpackage, as a maintainer would, and holds the source and the
# binary packages to lintian: no error and no warning. Without git, debhelper
# or lintian (or outside a git checkout) the test is skipped.
foreach(tool git dpkg-buildpackage dpkg-source dh lintian)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message("SKIPPED: ${tool} is not installed")
    return()
  endif()
endforeach()
execute_process(COMMAND git -C ${SOURCE_DIR} rev-parse HEAD
                RESULT_VARIABLE rc OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT rc EQUAL 0)
  message("SKIPPED: ${SOURCE_DIR} is not a git checkout")
  return()
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(LENGTH "${out}" length)
    if(length GREATER 20000)
      math(EXPR from "${length} - 20000")
      string(SUBSTRING "${out}" ${from} -1 out)
    endif()
    message(FATAL_ERROR "${ARGN}: status ${rc}\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(work ${OUT})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(tree ${work}/problab)
run(git clone --quiet --shared --no-checkout ${SOURCE_DIR} ${tree})
run(git -C ${tree} checkout --quiet --detach ${head})

# The test suite has run already where this runs: by default the package is
# built without it, on every core.
if(NOT DEFINED ENV{DEB_BUILD_OPTIONS})
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  set(ENV{DEB_BUILD_OPTIONS} "nocheck parallel=${cores}")
endif()
message(STATUS "DEB_BUILD_OPTIONS=$ENV{DEB_BUILD_OPTIONS}")

# The source package first, from the clean tree.
execute_process(COMMAND dpkg-parsechangelog -l ${tree}/debian/changelog -S Version
                OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
run(dpkg-source -I --build problab WORKING_DIRECTORY ${work})
run(dpkg-buildpackage -us -uc -b WORKING_DIRECTORY ${tree})
message(STATUS "dpkg-buildpackage:\n${out}")

file(GLOB changes ${work}/problab_${version}_*.changes)
file(GLOB dsc ${work}/problab_${version}.dsc)
list(LENGTH changes nchanges)
list(LENGTH dsc ndsc)
if(NOT nchanges EQUAL 1 OR NOT ndsc EQUAL 1)
  message(FATAL_ERROR "expected one .changes and one .dsc, found: ${changes} ${dsc}")
endif()

# The program, its debugging symbols in a package of their own, and nothing
# of the build or the tests.
file(GLOB debs ${work}/problab_${version}_*.deb)
file(GLOB dbgsym ${work}/problab-dbgsym_${version}_*.deb)
list(LENGTH debs ndebs)
list(LENGTH dbgsym ndbgsym)
if(NOT ndebs EQUAL 1 OR NOT ndbgsym EQUAL 1)
  file(GLOB all ${work}/*.deb)
  message(FATAL_ERROR "expected problab and problab-dbgsym, found: ${all}")
endif()
run(dpkg-deb -c ${debs})
set(listing "${out}")
foreach(path ./usr/bin/problab ./usr/share/doc/problab/copyright
             ./usr/share/doc/problab/changelog.gz ./usr/share/man/man1/problab.1.gz
             ./usr/share/man/ru/man1/problab.1.gz ./usr/share/metainfo/org.problab.ProbLab.metainfo.xml)
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${path} is missing from the package:\n${listing}")
  endif()
endforeach()
if(listing MATCHES "test|bench|fuzz|snapshot|\\.a\n")
  message(FATAL_ERROR "the package holds build or test files:\n${listing}")
endif()
run(dpkg-deb -f ${debs} Recommends)
if(NOT out MATCHES "qt6-wayland")
  message(FATAL_ERROR "Recommends lacks qt6-wayland: ${out}")
endif()

# The program is built with the distribution's flags: fortified, with a
# read-only relocation table bound at start.
run(dpkg-deb -x ${debs} ${work}/root)
run(readelf -d -W ${work}/root/usr/bin/problab)
if(NOT out MATCHES "BIND_NOW" AND NOT out MATCHES "FLAGS[^\n]*NOW")
  message(FATAL_ERROR "the program is not bound at start (-z now):\n${out}")
endif()
run(readelf -s -W --dyn-syms ${work}/root/usr/bin/problab)
if(NOT out MATCHES "__[a-z_]+_chk")
  message(FATAL_ERROR "the program calls no fortified function")
endif()

# lintian: no error and no warning on either package; the informational
# tags are shown.
find_program(LINTIAN lintian REQUIRED)
foreach(target ${dsc} ${changes})
  execute_process(COMMAND ${LINTIAN} --info --pedantic --fail-on error,warning ${target}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE err)
  string(REGEX REPLACE "[^\n]*running with root privileges[^\n]*\n?" "" err "${err}")
  if(NOT rc EQUAL 0 OR log MATCHES "(^|\n)[EW]: " OR err MATCHES "[^ \n]")
    message(FATAL_ERROR "lintian ${target}: status ${rc}\n${log}${err}")
  endif()
  if(log)
    message(STATUS "lintian notes on ${target}:\n${log}")
  endif()
endforeach()
message(STATUS "${changes} built and clean")
