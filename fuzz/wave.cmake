mirth_fuzz(fuzz_wave ${CMAKE_CURRENT_SOURCE_DIR}/wave.cpp DEPS mirth_sound mirth_platform_headless)
