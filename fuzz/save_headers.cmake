mirth_fuzz(fuzz_save_headers ${CMAKE_CURRENT_SOURCE_DIR}/save_headers.cpp DEPS mirth_persist)
