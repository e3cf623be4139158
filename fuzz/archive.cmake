mirth_fuzz(fuzz_archive ${CMAKE_CURRENT_SOURCE_DIR}/archive.cpp DEPS mirth_resources mirth_platform_headless)
