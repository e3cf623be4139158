# The game starts and plays the demo whatever sound output there is: SDL's dummy device,
# no device at all (a driver SDL does not know), and the disk driver, whose file shows
# that the music reached the mixer.
# cmake -DROOT=<source> -DBUILD=<build> -DGAME=game executable -DWORK=<scratch folder> -P GameSoundDrivers.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/InstalledMinimalDemo.cmake)

# The story, and its music, start from the title's new-game button once the logo has gone;
# the later clicks are for a slow start and only advance the story once it runs.
file(WRITE ${WORK}/new-game.txt "150 click 400 290\n170 click 400 290\n190 click 400 290\n")

# play(<driver> <output variable>): runs 240 frames (eight seconds) in the install folder.
function(play driver errors_out)
  set(ENV{SDL_AUDIODRIVER} ${driver})
  execute_process(COMMAND ${GAME} --frames 240 --input ${WORK}/new-game.txt WORKING_DIRECTORY ${WORK}/install
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "SDL_AUDIODRIVER=${driver}: exit status '${status}'\n${out}\n${errors}")
  endif()
  set(${errors_out} "${errors}" PARENT_SCOPE)
endfunction()

play(dummy errors)
if(errors MATCHES "playing silently")
  message(FATAL_ERROR "the dummy device was not opened:\n${errors}")
endif()

play(mirth-no-such-driver errors)
if(NOT errors MATCHES "sound: no audio .*playing silently")
  message(FATAL_ERROR "without a device the game did not say it plays silently:\n${errors}")
endif()

set(ENV{SDL_DISKAUDIOFILE} ${WORK}/mixed.raw)
play(disk errors)
file(READ ${WORK}/mixed.raw mixed HEX)
if(NOT mixed MATCHES "[1-9a-f]")
  message(FATAL_ERROR "the disk device recorded only silence")
endif()
