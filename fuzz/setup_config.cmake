mirth_fuzz(fuzz_setup_config ${CMAKE_CURRENT_SOURCE_DIR}/setup_config.cpp DEPS mirth_install_data)
