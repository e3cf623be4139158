mirth_fuzz(fuzz_desktop_files ${CMAKE_CURRENT_SOURCE_DIR}/desktop_files.cpp DEPS mirth_install_wizard)
