mirth_fuzz(fuzz_arc_names ${CMAKE_CURRENT_SOURCE_DIR}/arc_names.cpp DEPS mirth_arc_lib mirth_platform_headless)
