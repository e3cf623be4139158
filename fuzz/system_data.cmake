mirth_fuzz(fuzz_system_data ${CMAKE_CURRENT_SOURCE_DIR}/system_data.cpp DEPS mirth_persist mirth_platform_headless)
