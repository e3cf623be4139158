mirth_fuzz(fuzz_read_status ${CMAKE_CURRENT_SOURCE_DIR}/read_status.cpp DEPS mirth_persist mirth_platform_headless)
