# cmake -DROOT=<source tree> -P CheckBoundary.cmake
# Fails unless every source file of game/ and install/ includes only the C++ standard library,
# its own program's folders and the top-level platform service headers (platform/*.h). The
# toolkit, sound, codec, font and operating-system headers belong to platform/ alone, behind
# those services. install/ holds no toolkit views: the installer's forms are shown by the
# platform (platform/installer), like the game's dialogs, so every file of install/ is logic
# and is checked.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SourceIncludes.cmake)

# C++20. <filesystem> and <fstream> are left out on purpose: files go through platform/Files.h,
# which converts paths and replaces written files atomically.
set(standard_headers
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
  concepts condition_variable coroutine deque exception execution format forward_list
  functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
  limits list locale map memory memory_resource mutex new numbers numeric optional ostream
  queue random ranges ratio regex scoped_allocator semaphore set shared_mutex
  source_location span sstream stack stdexcept stop_token streambuf string string_view
  syncstream system_error thread tuple type_traits typeindex typeinfo unordered_map
  unordered_set utility valarray variant vector version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
  cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)
# Compiler intrinsics, included only behind a processor check with a scalar path beside them.
set(intrinsic_headers immintrin.h)
# Each program's entry point picks the back end it runs on; these headers of it have no toolkit.
set(entry_point_headers "\"platform/desktop/DesktopHost.h\"" "\"platform/installer/DesktopInstallerForms.h\"")

# include_allowed(<out> <program> <file> <header>): whether file, a source of program
# (game or install) given relative to ROOT, may include header as written.
function(include_allowed out program file header)
  set(${out} TRUE PARENT_SCOPE)
  if(header MATCHES "\\.\\.")
    # A path that climbs out of its folder could reach anything.
  elseif(header MATCHES "^<(.+)>$")
    if(CMAKE_MATCH_1 IN_LIST standard_headers OR CMAKE_MATCH_1 IN_LIST intrinsic_headers)
      return()
    endif()
  elseif(header MATCHES "^\"(${program}/.+|platform/[^/]+\\.h)\"$")
    return()
  elseif(file STREQUAL "${program}/main.cpp" AND header IN_LIST entry_point_headers)
    return()
  endif()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

set(bad "")
set(count 0)
foreach(program game install)
  mirth_source_files(files ${ROOT}/${program})
  if(NOT files)
    list(APPEND bad "${program}/: no source file to check")
  endif()
  foreach(file ${files})
    file(RELATIVE_PATH name ${ROOT} ${file})
    math(EXPR count "${count} + 1")
    mirth_included_headers(headers ${file})
    foreach(header ${headers})
      include_allowed(allowed ${program} ${name} "${header}")
      if(NOT allowed)
        list(APPEND bad "${name}: ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "engine boundary broken, these includes are not allowed:\n  ${text}")
endif()
message(STATUS "engine boundary holds (${count} files checked)")
