# cmake -DROOT=<source> -DCONTENT=<built content folder> -DWORK=<scratch> -P ContentErrors.cmake
# The story's checkers on a copy of its tables with a broken script and a broken table: each
# error is reported as file:line: message and fails the check.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(COPY ${ROOT}/demo/story/script/ DESTINATION ${WORK}/story)
file(WRITE ${WORK}/story/main.txt [=[
// a broken script
<BgSet bg_town.bmp>
<BgSet no_such.bmp>
【だれか】
♥
<SndPlay voice01,v_none.ogg>
<UpDate InstantChange,nothing,1>
#
]=])
file(APPEND ${WORK}/story/name_plate.csv "だれか,0,34\n")
set(python /usr/bin/python3)

function(expect_findings what expected)
  execute_process(COMMAND ${python} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status EQUAL 0)
    message(FATAL_ERROR "${what} passed a broken story:\n${out}")
  endif()
  foreach(finding IN LISTS expected)
    string(FIND "${out}" "${WORK}/story/${finding}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${what}: no '${finding}' in\n${out}${err}")
    endif()
  endforeach()
endfunction()

expect_findings("the content check" [=[main.txt:3: picture no_such.bmp is missing;main.txt:4: speaker 'だれか' is not in name.csv;main.txt:6: sound v_none.ogg is missing from voice/;main.txt:7: the sequence is not defined in InstantChange.csv;name_plate.csv:5: speaker 'だれか' is not in name.csv]=]
  ${ROOT}/demo/generate/check_content.py ${WORK}/story ${CONTENT})
expect_findings("the Shift-JIS conversion" "main.txt:5: '♥' (U+2665) has no Shift-JIS form"
  ${ROOT}/demo/generate/encode_scripts.py ${WORK}/story ${WORK}/encoded)
