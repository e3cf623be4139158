# cmake -DROOT=<source> -DBUILD=<build> -DWORK=<scratch folder> -P MakeSetupRoundTrip.cmake
# Builds a fully packed installer from demo/minimal with a movie, with scripts/make-setup,
# lists and extracts it, and runs it with its packed data cut off.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/RunCommand.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{MIRTH_BUILD} ${BUILD})
file(COPY ${ROOT}/demo/minimal/ DESTINATION ${WORK}/content)
file(COPY ${ROOT}/tests/sound/data/four-colours.avi DESTINATION ${WORK}/content/movie)
run(${ROOT}/scripts/make-setup ${WORK}/content ${WORK}/authoring)
if(NOT out MATCHES "authoring/setup")
  message(FATAL_ERROR "make-setup did not name the built installer:\n${out}")
endif()
set(setup ${WORK}/authoring/setup)
file(SIZE ${setup} setup_size)
file(SIZE ${WORK}/authoring/install install_size)
if(NOT setup_size GREATER install_size)
  message(FATAL_ERROR "setup carries no packed data")
endif()

set(files game Script.arc Pict.arc Bgm.arc Voice.arc Se.arc)
run(${setup} --list ${setup})
foreach(name ${files})
  file(SIZE ${WORK}/authoring/${name} size)
  if(NOT out MATCHES "\n${name}\t${size}\n")
    message(FATAL_ERROR "--list does not show ${name} with ${size} bytes:\n${out}")
  endif()
endforeach()
# The movies go as the folder "Movie", each file named below it, shown with slashes.
file(SIZE ${WORK}/authoring/Movie/four-colours.avi size)
if(NOT out MATCHES "\nMovie/four-colours.avi\t${size}\n")
  message(FATAL_ERROR "--list does not show the movie with ${size} bytes:\n${out}")
endif()

run(${setup} --extract ${setup} -C ${WORK}/extracted)
foreach(name ${files} Movie/four-colours.avi)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/authoring/${name} ${WORK}/extracted/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} extracted differs from the original")
  endif()
endforeach()

# Cut behind the image, the installer still runs and finds no packed data.
file(MAKE_DIRECTORY ${WORK}/cut)
execute_process(COMMAND head -c ${install_size} ${setup} OUTPUT_FILE ${WORK}/cut/setup)
file(CHMOD ${WORK}/cut/setup PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${WORK}/cut/setup WORKING_DIRECTORY ${WORK}/cut RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "no packed data")
  message(FATAL_ERROR "the cut installer did not report missing packed data (${status}):\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
