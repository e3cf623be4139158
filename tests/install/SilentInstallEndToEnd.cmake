# cmake -DROOT=<source> -DBUILD=<build> -DWORK=<scratch folder> -P SilentInstallEndToEnd.cmake
# Builds setup from demo/minimal, installs it silently, plays 30 frames of the installed game,
# and uninstalls it: the install folder, its registry values and keys and its shortcuts go,
# while a file beside the folder and a parent key holding another value stay. A second round
# keeps the save data. Setups aimed at the home folder are refused, and an uninstaller whose
# product is gone does nothing. Home, XDG folders, registry and system folders are all under
# WORK.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/RunCommand.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ScratchMachine.cmake)

function(expect_exists path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "missing: ${path}")
  endif()
endfunction()

function(expect_missing path)
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(FATAL_ERROR "left behind: ${path}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home/.config ${WORK}/run ${WORK}/registry ${WORK}/system ${WORK}/games)
file(CHMOD ${WORK}/run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{MIRTH_BUILD} ${BUILD})
run(${ROOT}/scripts/make-setup ${ROOT}/demo/minimal ${WORK}/authoring)

use_scratch_machine(${WORK})
file(WRITE ${WORK}/home/.config/user-dirs.dirs "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n")
set(desktop ${WORK}/home/Schreibtisch)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  set(menu ${WORK}/system/usr/share/applications)
else()
  set(menu ${WORK}/home/data/applications)
endif()
set(title "星霜のコルヴァルディス（体験版）")
set(reg ${BUILD}/tools/mirth-reg/mirth-reg)
run(${reg} set-string HKCU "Software\\Hollin" Other kept)
file(WRITE ${WORK}/games/beside.txt "not ours")

set(D ${WORK}/games/Korvaldis)
run(${WORK}/authoring/setup --silent --dir ${D})
if(NOT out MATCHES "100% installed")
  message(FATAL_ERROR "no progress lines:\n${out}")
endif()
foreach(name game uninstall Script.arc Pict.arc Bgm.arc Voice.arc Se.arc)
  expect_exists(${D}/${name})
endforeach()
foreach(entry "${desktop}/${title}.desktop" "${menu}/Hollin/${title}/${title}.desktop"
              "${menu}/Hollin/${title}/ｱﾝｲﾝｽﾄｰﾙ.desktop")
  expect_exists("${entry}")
endforeach()
file(READ "${menu}/Hollin/${title}/ｱﾝｲﾝｽﾄｰﾙ.desktop" uninstall_entry)
if(NOT uninstall_entry MATCHES "Exec=\"${D}/uninstall\"")
  message(FATAL_ERROR "the menu's uninstall entry does not start ${D}/uninstall:\n${uninstall_entry}")
endif()
run(${reg} get HKLM "software\\Hollin\\Korvaldis_t" InstallDir)

execute_process(COMMAND ${D}/game --frames 30 WORKING_DIRECTORY ${D} RESULT_VARIABLE played
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the installed game did not run 30 frames (${played}):\n${out}\n${err}")
endif()
expect_exists(${D}/sys/system.dat)

run(${D}/uninstall --silent)
expect_missing(${D})
expect_exists(${WORK}/games/beside.txt)
foreach(entry "${desktop}/${title}.desktop" "${menu}/Hollin")
  expect_missing("${entry}")
endforeach()
run(${reg} get HKCU "Software\\Hollin" Other)
foreach(key "HKCU;Software\\Hollin\\Korvaldis_t;INSTALL_PATH" "HKLM;software\\Hollin\\Korvaldis_t;InstallDir")
  execute_process(COMMAND ${reg} get ${key} RESULT_VARIABLE gone OUTPUT_QUIET ERROR_QUIET)
  if(gone EQUAL 0)
    message(FATAL_ERROR "registry value left behind: ${key}")
  endif()
endforeach()
file(READ ${WORK}/registry/HKEY_LOCAL_MACHINE.reg machine)
if(machine MATCHES "Hollin|DisplayName")
  message(FATAL_ERROR "machine keys left behind:\n${machine}")
endif()

# Kept save data stays with its folder; what the install brought goes.
set(D ${WORK}/games/Kept)
run(${WORK}/authoring/setup --silent --dir ${D} --no-shortcuts)
expect_missing("${desktop}/${title}.desktop")
file(MAKE_DIRECTORY ${D}/save)
file(WRITE ${D}/save/File1.sav "slot")
run(${D}/uninstall --silent --keep-saves)
expect_exists(${D}/save/File1.sav)
foreach(name game uninstall Script.arc install.rec)
  expect_missing(${D}/${name})
endforeach()

# The home folder, however it is written, is no install folder: nothing lands there, and so
# no uninstaller can later empty it.
file(WRITE ${WORK}/home/precious.txt "mine")
foreach(dir "." "${WORK}/home/." "${WORK}/home/x/.." "${WORK}/home//" "${WORK}")
  execute_process(COMMAND ${WORK}/authoring/setup --silent --dir ${dir} --force --no-shortcuts
                  WORKING_DIRECTORY ${WORK}/home RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status EQUAL 0 OR NOT err MATCHES "home folder")
    message(FATAL_ERROR "setup --dir ${dir} from the home folder was not refused (${status}):\n${out}\n${err}")
  endif()
  expect_missing(${WORK}/home/uninstall)
  expect_missing(${WORK}/home/install.rec)
endforeach()
expect_exists(${WORK}/home/precious.txt)

# An uninstaller whose product is no longer installed neither removes nor installs.
set(D ${WORK}/games/Lonely)
run(${WORK}/authoring/setup --silent --dir ${D} --no-shortcuts)
file(COPY ${D}/uninstall DESTINATION ${WORK}/lonely)
run(${D}/uninstall --silent)
execute_process(COMMAND ${WORK}/lonely/uninstall --silent WORKING_DIRECTORY ${WORK}/lonely
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the lonely uninstaller reported success:\n${out}\n${err}")
endif()
file(GLOB installed ${WORK}/home/data/*/uninstall ${WORK}/system/opt/*/uninstall)
if(installed)
  message(FATAL_ERROR "the lonely uninstaller installed something: ${installed}")
endif()
file(REMOVE_RECURSE ${WORK})
