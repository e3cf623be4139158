mirth_fuzz(fuzz_install_record ${CMAKE_CURRENT_SOURCE_DIR}/install_record.cpp DEPS mirth_install_wizard)
