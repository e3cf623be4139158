# The game ends start-up failures with a non-zero status after saying why.
# -DGAME=game executable -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/registry ${WORK}/runtime)
file(CHMOD ${WORK}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${WORK}/not-a-folder "")
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{MIRTH_REGISTRY_DIR} ${WORK}/registry)

function(expect_failure what runtime expected)
  set(ENV{XDG_RUNTIME_DIR} ${runtime})
  execute_process(COMMAND ${GAME} --frames 1 RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output
                  TIMEOUT 60)
  if(status EQUAL 0 OR NOT status MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${what}: exit status '${status}'\n${errors}")
  endif()
  string(FIND "${errors}${output}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${what}: no '${expected}' in\n${errors}${output}")
  endif()
endfunction()

expect_failure("not installed" ${WORK}/runtime "がインストールされていません。")
expect_failure("unusable lock folder" ${WORK}/not-a-folder "game: cannot start: the lock folder")
