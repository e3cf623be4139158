mirth_fuzz(fuzz_extras_tables ${CMAKE_CURRENT_SOURCE_DIR}/extras_tables.cpp DEPS mirth_persist)
