# Runs the art generator twice into two fresh folders under WORK_DIR and fails unless both
# runs succeed and write the same files with the same bytes.
# cmake -DART=<art executable> -DWORK_DIR=<scratch folder> -P same_bytes.cmake

file(REMOVE_RECURSE ${WORK_DIR})
foreach(run first second)
  execute_process(COMMAND ${ART} ${WORK_DIR}/${run} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "art failed on its ${run} run (${result})")
  endif()
  file(GLOB_RECURSE ${run}_files LIST_DIRECTORIES false RELATIVE ${WORK_DIR}/${run}
       ${WORK_DIR}/${run}/*)
  list(SORT ${run}_files)
endforeach()

if(NOT first_files STREQUAL second_files)
  message(FATAL_ERROR "the two runs wrote different files:\n${first_files}\n---\n${second_files}")
endif()
list(LENGTH first_files count)
if(count EQUAL 0)
  message(FATAL_ERROR "art wrote nothing")
endif()
foreach(path ${first_files})
  file(SHA256 ${WORK_DIR}/first/${path} first_hash)
  file(SHA256 ${WORK_DIR}/second/${path} second_hash)
  if(NOT first_hash STREQUAL second_hash)
    message(FATAL_ERROR "${path} differs between two runs")
  endif()
endforeach()
message(STATUS "${count} files, byte for byte the same")
file(REMOVE_RECURSE ${WORK_DIR})
