# The hardening of the build: with no flags given, the optimised build adds
# fortification, the stack protector and a read-only relocation table bound
# at start; flags given by a distribution (dpkg-buildflags) that choose their
# own are left alone, with no second, conflicting definition. Configured
# only: the flags are read from the files CMake writes.
function(configure name)
  set(dir ${OUT}/${name})
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN}
                          ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -DCMAKE_BUILD_TYPE=Release
                          -DPROBLAB_TESTS=OFF -DPROBLAB_BENCH=OFF -DPROBLAB_TOOLS=OFF
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configure ${name} failed:\n${log}")
  endif()
  file(READ ${dir}/src/CMakeFiles/ratcalc.dir/flags.make compile)
  file(READ ${dir}/src/CMakeFiles/problab.dir/link.txt link)
  set(compile "${compile}" PARENT_SCOPE)
  set(link "${link}" PARENT_SCOPE)
endfunction()

function(count text pattern out)
  string(REGEX MATCHALL "${pattern}" found "${text}")
  list(LENGTH found n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# Flags of the environment stay out of the first case.
configure(plain --unset=CFLAGS --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS)
count("${compile}" "-D_FORTIFY_SOURCE=2" fortify)
count("${compile}" "-fstack-protector-strong" protector)
if(NOT fortify EQUAL 1 OR NOT protector EQUAL 1)
  message(FATAL_ERROR "without flags the build is not hardened once:\n${compile}")
endif()
if(NOT link MATCHES "-z,relro" OR NOT link MATCHES "-z,now")
  message(FATAL_ERROR "without flags the program is not linked -z relro -z now:\n${link}")
endif()

configure(given "CXXFLAGS=-O2 -D_FORTIFY_SOURCE=3 -fstack-protector-strong"
          "LDFLAGS=-Wl,-z,relro -Wl,-z,now" --unset=CPPFLAGS)
count("${compile}" "_FORTIFY_SOURCE" fortify)
count("${compile}" "-fstack-protector" protector)
if(NOT fortify EQUAL 1 OR NOT compile MATCHES "-D_FORTIFY_SOURCE=3" OR NOT protector EQUAL 1)
  message(FATAL_ERROR "the given flags are not taken as they are:\n${compile}")
endif()
count("${link}" "-z,now" now)
if(NOT now EQUAL 1)
  message(FATAL_ERROR "the given link flags are not taken as they are:\n${link}")
endif()

# dpkg-buildflags hands the fortify level over in CPPFLAGS.
configure(preprocessor "CPPFLAGS=-D_FORTIFY_SOURCE=3" "CXXFLAGS=-O2" --unset=LDFLAGS)
count("${compile}" "_FORTIFY_SOURCE" fortify)
if(NOT fortify EQUAL 0)
  message(FATAL_ERROR "a fortify level of the preprocessor's flags is defined again:\n${compile}")
endif()
