mirth_fuzz(fuzz_load_game ${CMAKE_CURRENT_SOURCE_DIR}/load_game.cpp DEPS mirth_persist mirth_platform_headless)
