mirth_fuzz(fuzz_packed_index ${CMAKE_CURRENT_SOURCE_DIR}/packed_index.cpp DEPS mirth_install_data)
