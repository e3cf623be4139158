mirth_fuzz(fuzz_registry_file ${CMAKE_CURRENT_SOURCE_DIR}/registry_file.cpp DEPS mirth_platform_headless)
