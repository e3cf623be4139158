mirth_fuzz(fuzz_removal_walk ${CMAKE_CURRENT_SOURCE_DIR}/removal_walk.cpp DEPS mirth_install_wizard)
