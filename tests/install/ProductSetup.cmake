# cmake -DROOT=<source> -DBUILD=<build> -DWORK=<scratch folder> -P ProductSetup.cmake
# Content that brings a product.ini (the sample game's) gets an installer under that product's
# title and registry key: installed silently, the game finds its install through the key
# its installed product.ini names and plays; the uninstaller removes the key again.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/RunCommand.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ScratchMachine.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home/.config ${WORK}/run ${WORK}/registry ${WORK}/system)
file(CHMOD ${WORK}/run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(COPY ${ROOT}/demo/minimal/ DESTINATION ${WORK}/content)
run(iconv -f UTF-8 -t CP932 ${ROOT}/demo/story/product.ini)
file(WRITE ${WORK}/content/product.ini "${out}")
set(ENV{MIRTH_BUILD} ${BUILD})
run(${ROOT}/scripts/make-setup ${WORK}/content ${WORK}/authoring)

use_scratch_machine(${WORK})
set(D ${WORK}/game)
run(${WORK}/authoring/setup --silent --dir ${D} --no-shortcuts)
if(NOT out MATCHES "installed 'さくら坂郵便局'")
  message(FATAL_ERROR "not installed under the product's title:\n${out}")
endif()
if(NOT EXISTS ${D}/product.ini)
  message(FATAL_ERROR "product.ini was not installed next to the game")
endif()
set(reg ${BUILD}/tools/mirth-reg/mirth-reg)
run(${reg} get HKCU "Software\\Mirth\\Sakurazaka" INSTALL_PATH)
execute_process(COMMAND ${reg} get HKCU "Software\\Hollin\\Korvaldis_t" INSTALL_PATH RESULT_VARIABLE other
                OUTPUT_QUIET ERROR_QUIET)
if(other EQUAL 0)
  message(FATAL_ERROR "the built-in product's key was written too")
endif()

execute_process(COMMAND ${D}/game --frames 30 WORKING_DIRECTORY ${D} RESULT_VARIABLE played
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the installed game did not find its install (${played}):\n${out}\n${err}")
endif()

run(${D}/uninstall --silent)
execute_process(COMMAND ${reg} get HKCU "Software\\Mirth\\Sakurazaka" INSTALL_PATH RESULT_VARIABLE gone
                OUTPUT_QUIET ERROR_QUIET)
if(gone EQUAL 0)
  message(FATAL_ERROR "the product's registry value was left behind")
endif()
file(REMOVE_RECURSE ${WORK})
