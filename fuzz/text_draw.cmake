mirth_fuzz(fuzz_text_draw ${CMAKE_CURRENT_SOURCE_DIR}/text_draw.cpp DEPS mirth_text mirth_test_doubles mirth_platform_headless)
