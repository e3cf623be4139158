mirth_fuzz(fuzz_ogg_vorbis ${CMAKE_CURRENT_SOURCE_DIR}/ogg_vorbis.cpp DEPS mirth_sound mirth_platform_headless)
