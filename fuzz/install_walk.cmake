mirth_fuzz(fuzz_install_walk ${CMAKE_CURRENT_SOURCE_DIR}/install_walk.cpp DEPS mirth_install_wizard)
