# Renders every window at device pixel ratio 1 and 2 and checks that each
# picture of the second run is exactly twice as wide and twice as high, as a
# high-DPI screen shows it.
set(out ${BUILD_DIR}/snapshot-check)
file(REMOVE_RECURSE ${out})

foreach(ratio 1 2)
  execute_process(COMMAND ${SNAPSHOT} ${out}/x${ratio} --dpr ${ratio}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "problab-snapshot --dpr ${ratio} failed:\n${log}")
  endif()
endforeach()

# Width and height from the PNG header (IHDR, big-endian, at byte 16).
function(png_size file w h)
  file(READ ${file} head OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${head}" 0 8 hw)
  string(SUBSTRING "${head}" 8 8 hh)
  math(EXPR dw "0x${hw}")
  math(EXPR dh "0x${hh}")
  set(${w} ${dw} PARENT_SCOPE)
  set(${h} ${dh} PARENT_SCOPE)
endfunction()

file(GLOB shots RELATIVE ${out}/x1 ${out}/x1/*.png)
list(LENGTH shots count)
if(count LESS 20)
  message(FATAL_ERROR "only ${count} pictures: ${shots}")
endif()
foreach(shot ${shots})
  if(NOT EXISTS ${out}/x2/${shot})
    message(FATAL_ERROR "${shot} is missing at ratio 2")
  endif()
  png_size(${out}/x1/${shot} w1 h1)
  png_size(${out}/x2/${shot} w2 h2)
  math(EXPR ew "2 * ${w1}")
  math(EXPR eh "2 * ${h1}")
  if(NOT w2 EQUAL ew OR NOT h2 EQUAL eh)
    message(FATAL_ERROR "${shot}: ${w1}x${h1} at ratio 1 but ${w2}x${h2} at ratio 2")
  endif()
endforeach()
message(STATUS "${count} pictures, each twice the size at ratio 2")
