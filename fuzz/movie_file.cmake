mirth_fuzz(fuzz_movie_file ${CMAKE_CURRENT_SOURCE_DIR}/movie_file.cpp DEPS mirth_platform_movies)
