mirth_fuzz(fuzz_input_script ${CMAKE_CURRENT_SOURCE_DIR}/input_script.cpp DEPS mirth_engine mirth_platform_headless)
