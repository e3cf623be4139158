mirth_fuzz(fuzz_expand ${CMAKE_CURRENT_SOURCE_DIR}/expand.cpp DEPS mirth_install_data)
