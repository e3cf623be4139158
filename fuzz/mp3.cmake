mirth_fuzz(fuzz_mp3 ${CMAKE_CURRENT_SOURCE_DIR}/mp3.cpp DEPS mirth_sound mirth_platform_headless)
