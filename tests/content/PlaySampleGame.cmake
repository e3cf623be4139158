# cmake -DROOT=<source> -DBUILD=<build> -DGAME=<game> -DCONTENT=<content folder> -DWORK=<scratch>
#       [-DFRAMES=N] [-DSHOTS=F1,F2,... [-DGOLDEN=<folder>]] -P PlaySampleGame.cmake
# Installs the sample game's content and plays demo/playthrough.txt offscreen under virtual
# time, for FRAMES frames or to its end. The run must end cleanly with nothing in the log but
# the start-up steps and the notes sound streams write as they play, and no message box but
# the game's questions. The pictures of the SHOTS frames are compared with
# GOLDEN/frame-F.png (MIRTH_UPDATE_GOLDEN=1 records them); without GOLDEN each must show a
# scene rather than a flat colour.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/registry ${WORK}/runtime ${WORK}/cwd)
file(CHMOD ${WORK}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{MIRTH_REGISTRY_DIR} ${WORK}/registry)
set(ENV{MIRTH_BUILD} ${BUILD})
set(ENV{XDG_RUNTIME_DIR} ${WORK}/runtime)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)

execute_process(COMMAND ${ROOT}/scripts/dev-install ${CONTENT} ${WORK}/install
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dev-install failed (${status}):\n${out}\n${err}")
endif()

set(args --virtual-time --log --input ${ROOT}/demo/playthrough.txt)
if(DEFINED FRAMES)
  list(APPEND args --frames ${FRAMES})
endif()
if(DEFINED SHOTS)
  list(APPEND args --shot-at ${SHOTS} --shot-dir ${WORK}/shots)
endif()
execute_process(COMMAND ${GAME} ${args} WORKING_DIRECTORY ${WORK}/cwd
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 800)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "game ended with status ${status}:\n${out}\n${err}")
endif()

# Message boxes print to stderr in scripted runs as "caption: text"; Qt's offscreen platform
# adds its notices. The game's own OK/Cancel questions (saving, loading, quitting) are part of
# playing and take their default answer, OK; any other box is a failure.
set(questions "セーブしますか？|上書きしますか？|ロードしますか？|ゲームを終了します、宜しいですか？")
string(REPLACE "\n" ";" lines "${err}")
foreach(line IN LISTS lines)
  if(line MATCHES "^.+: (${questions})$")
    continue()
  endif()
  # Nor can it move the pointer where the choice rows would have it glide.
  if(line MATCHES "^pointer: the offscreen desktop does not let programs move the pointer, which stays where it is$")
    continue()
  endif()
  if(line AND NOT line MATCHES "^This plugin does not support (raise|propagateSizeHints)\\(\\)$")
    message(FATAL_ERROR "the game said on stderr:\n${err}")
  endif()
endforeach()

# How many waiting pages showed their text (the run checks every frame; a page that did not
# is logged, and the log must be clean below).
string(REGEX MATCH "game: [0-9]+ pages waited for the player, [0-9]+ of them showing their text" pages "${out}")
message(STATUS "${pages}")

set(log ${WORK}/cwd/errorlog.txt)
if(EXISTS ${log})
  file(READ ${log} text)
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9/]+ [0-9:]+ : " "" entry "${line}")
    if(entry MATCHES "^(CreateWindow|CreateWindow done|CDraw Initializing|CDirectDrawManager::Init\\(\\)|CDraw Initalized)$")
      continue()
    endif()
    # Streams note where a sound ended or wrapped, and a ring read short.
    if(entry MATCHES "^(CSoundBufferStream SILENCE|Mp3File|CMp3::CopyPcm)")
      continue()
    endif()
    if(entry)
      message(FATAL_ERROR "errorlog.txt holds an error: ${entry}\n--- whole log ---\n${text}")
    endif()
  endforeach()
endif()

if(DEFINED SHOTS)
  string(REPLACE "," ";" frames "${SHOTS}")
  set(failures "")
  foreach(frame IN LISTS frames)
    set(actual ${WORK}/shots/frame-${frame}.png)
    if(NOT DEFINED GOLDEN)
      # A black or flat frame packs into a few kilobytes, a painted scene into hundreds.
      file(SIZE ${actual} size)
      if(size LESS 50000)
        message(FATAL_ERROR "frame ${frame} shows no scene (${actual}: ${size} bytes)")
      endif()
      continue()
    endif()
    set(expected ${GOLDEN}/frame-${frame}.png)
    if("$ENV{MIRTH_UPDATE_GOLDEN}" STREQUAL "1")
      file(MAKE_DIRECTORY ${GOLDEN})
      file(COPY_FILE ${actual} ${expected})
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${actual} ${expected} RESULT_VARIABLE differs)
    if(differs)
      file(COPY ${actual} DESTINATION ${WORK}/golden-failures)
      string(APPEND failures " ${frame}")
    endif()
  endforeach()
  if(failures)
    message(FATAL_ERROR "frames differ from ${GOLDEN}:${failures} (pictures in ${WORK}/golden-failures)")
  endif()
endif()
