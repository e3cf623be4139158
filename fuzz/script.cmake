mirth_fuzz(fuzz_script ${CMAKE_CURRENT_SOURCE_DIR}/script.cpp DEPS mirth_script mirth_test_doubles mirth_platform_headless)
