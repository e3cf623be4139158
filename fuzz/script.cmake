mirth_fuzz(fuzz_script ${CMAKE_CURRENT_SOURCE_DIR}/script.cpp DEPS mirth_game mirth_platform_headless)
