# SIGTERM and SIGINT end the game as closing its window does: soon, with status 0, and with
# the system data that only the close writes.
# cmake -DROOT=<source> -DBUILD=<build> -DGAME=game executable -DWORK=<scratch folder> -P GameEndsOnSignal.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/InstalledMinimalDemo.cmake)
set(ENV{SDL_AUDIODRIVER} dummy)
# No input at all: the game waits on its title, and message boxes take their default answer.
file(WRITE ${WORK}/idle.txt "# nothing\n")

# Starts the game on a fresh system folder, waits until it has written its read status (at
# start-up, before the frame loop), sends the signal and gives the game ten seconds to end.
set(run_and_signal [=[
game=$1 signal=$2
rm -f sys/system.dat sys/kidoku.dat
"$game" --input ../idle.txt 2>game-errors.txt &
pid=$!
# Still running: neither gone nor ended and waiting to be reaped.
running() { [ -e "/proc/$pid" ] && ! sed 's/.*) //' "/proc/$pid/stat" | grep -q '^Z'; }
waited=0
while [ ! -f sys/kidoku.dat ]; do
  if ! running; then echo "the game ended before it was up"; cat game-errors.txt; exit 1; fi
  waited=$((waited + 1))
  if [ "$waited" -gt 1200 ]; then kill -KILL "$pid"; echo "the game was not up after two minutes"; exit 1; fi
  sleep 0.1
done
sleep 1
kill -"$signal" "$pid"
(sleep 10; kill -KILL "$pid" 2>/dev/null) &
watchdog=$!
wait "$pid"
status=$?
kill "$watchdog" 2>/dev/null
echo "status $status"
cat game-errors.txt
]=])

foreach(signal TERM INT)
  execute_process(COMMAND sh -c "${run_and_signal}" sh ${GAME} ${signal} WORKING_DIRECTORY ${WORK}/install
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 200)
  if(NOT status EQUAL 0 OR NOT out MATCHES "^status 0\n")
    message(FATAL_ERROR "SIG${signal}: the game did not end normally (${status}):\n${out}\n${err}")
  endif()
  if(NOT EXISTS ${WORK}/install/sys/system.dat)
    message(FATAL_ERROR "SIG${signal}: no sys/system.dat written at the close:\n${out}")
  endif()
  file(SIZE ${WORK}/install/sys/system.dat size)
  if(NOT size EQUAL 22876)
    message(FATAL_ERROR "SIG${signal}: sys/system.dat holds ${size} bytes")
  endif()
endforeach()
