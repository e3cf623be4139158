mirth_fuzz(fuzz_page_picture ${CMAKE_CURRENT_SOURCE_DIR}/page_picture.cpp DEPS mirth_install_data)
