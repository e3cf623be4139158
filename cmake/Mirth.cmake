# Shared build settings and the helpers every folder uses.

# A second build in a fresh clone (as CI makes for every submission) reuses the compiler's
# work. Paths are hashed relative to the source tree so that clones in other folders hit too.
find_program(MIRTH_CCACHE ccache)
if(MIRTH_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${MIRTH_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${MIRTH_CCACHE})
endif()

add_compile_options(-Wall -Wextra)
# Fuzz builds always run under the sanitizers; their runtime also answers the coverage hooks
# of the instrumented libraries in the programs that are not fuzz targets.
if(MIRTH_SANITIZE OR MIRTH_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The tests write the Shift-JIS texts they expect as plain UTF-8 literals and let GCC convert
# them. (clang cannot; built with it, tests that compare engine texts disagree.) The engine
# itself writes its texts as byte escapes and needs no conversion.
function(mirth_shift_jis_literals target)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fexec-charset=CP932>)
endfunction()

# mirth_library(NAME FOLDER [DEPS lib...])
# A static library made of every .cpp directly inside FOLDER. Sources are globbed so
# that adding a file needs no edit here; headers are included from the repository root
# ("game/engine/CLog.h").
function(mirth_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    # A subsystem not written yet still has a target, so dependents need no edit later.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "")
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# mirth_test(NAME FOLDER [DEPS lib...])
# One GoogleTest executable made of every .cpp directly inside FOLDER; each test case
# becomes a CTest test.
function(mirth_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  mirth_shift_jis_literals(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# mirth_fuzz(NAME SOURCE [DEPS lib...])
# With MIRTH_FUZZ (clang) a libFuzzer binary; otherwise a replay program that feeds every
# file of fuzz/corpus/NAME to the target, run as a test so found inputs stay fixed.
function(mirth_fuzz name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(MIRTH_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
    if(MIRTH_TESTS)
      add_test(NAME ${name}.corpus
        COMMAND ${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    endif()
  endif()
endfunction()
