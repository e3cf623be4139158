mirth_fuzz(fuzz_lzss ${CMAKE_CURRENT_SOURCE_DIR}/lzss.cpp DEPS mirth_resources mirth_platform_headless)
