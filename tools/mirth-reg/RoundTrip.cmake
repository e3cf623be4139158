# A value naming a folder outside Shift-JIS reads back as written.
# -DTOOL=mirth-reg -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
set(ENV{MIRTH_REGISTRY_DIR} ${WORK})
string(ASCII 195 169 e_acute)
set(path "\\home\\Jos${e_acute}\\Korvaldis\\")
execute_process(COMMAND ${TOOL} set-string HKCU "Software\\Jos${e_acute}" INSTALL_PATH "${path}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "set-string failed: ${status}")
endif()
execute_process(COMMAND ${TOOL} get HKCU "Software\\Jos${e_acute}" INSTALL_PATH
                OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT value STREQUAL path)
  message(FATAL_ERROR "read back '${value}' (status ${status}), wrote '${path}'")
endif()
