# Included by the scripted game tests: a fresh scratch folder WORK with its own registry
# store and runtime folder, and demo/minimal installed into ${WORK}/install from ROOT's
# sources and BUILD's programs.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/registry ${WORK}/runtime)
file(CHMOD ${WORK}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{MIRTH_REGISTRY_DIR} ${WORK}/registry)
set(ENV{XDG_RUNTIME_DIR} ${WORK}/runtime)
set(ENV{MIRTH_BUILD} ${BUILD})
execute_process(COMMAND ${ROOT}/scripts/dev-install ${ROOT}/demo/minimal ${WORK}/install
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dev-install failed (${status}):\n${out}\n${err}")
endif()
