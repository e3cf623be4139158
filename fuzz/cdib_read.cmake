mirth_fuzz(fuzz_cdib_read ${CMAKE_CURRENT_SOURCE_DIR}/cdib_read.cpp DEPS mirth_graphics mirth_platform_headless)
