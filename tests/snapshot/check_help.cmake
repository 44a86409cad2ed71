# The snapshot program answers --help with its usage and status 0, and takes
# an option where its folder belongs for the mistake it is: status 2, and no
# folder of that name filled with pictures.
set(out ${BUILD_DIR}/snapshot-help)
file(REMOVE_RECURSE ${out})
file(MAKE_DIRECTORY ${out})
foreach(help --help -h)
  execute_process(COMMAND ${SNAPSHOT} ${help} WORKING_DIRECTORY ${out}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0 OR NOT said MATCHES "^usage: problab-snapshot OUTDIR")
    message(SEND_ERROR "problab-snapshot ${help}: status ${rc}\n${said}${err}")
  endif()
endforeach()
execute_process(COMMAND ${SNAPSHOT} --dpr 2 WORKING_DIRECTORY ${out}
                RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 2 OR NOT err MATCHES "usage: problab-snapshot OUTDIR")
  message(SEND_ERROR "problab-snapshot --dpr 2: status ${rc}\n${said}${err}")
endif()
file(GLOB left ${out}/*)
if(left)
  message(SEND_ERROR "problab-snapshot wrote into its working folder: ${left}")
endif()
