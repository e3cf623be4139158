# cmake -DLINKS=<file written by mirth_write_link_closure> -P CheckEngineLinks.cmake
# Fails when an engine library links the toolkit, sound, movie, font or text-conversion
# libraries, directly or through another library: those belong to the platform back ends.
cmake_minimum_required(VERSION 3.25)

# Qt, SDL, FFmpeg, FreeType, fontconfig and iconv as CMake targets (Qt6::Widgets,
# PkgConfig::SDL2), file paths (/usr/lib/.../libavcodec.so) or linker flags (-lfreetype).
set(forbidden "(^|[ /:-])(l|lib)?(Qt|SDL|sdl|avformat|avcodec|avutil|swscale|swresample|freetype|Freetype|fontconfig|Fontconfig|iconv|Iconv)")

if(NOT EXISTS "${LINKS}")
  message(FATAL_ERROR "no link closure at '${LINKS}'")
endif()
file(STRINGS ${LINKS} lines)
set(bad "")
set(libraries 0)
foreach(line ${lines})
  if(line MATCHES ":$")
    math(EXPR libraries "${libraries} + 1")
  elseif(line MATCHES "${forbidden}")
    list(APPEND bad "${line}")
  endif()
endforeach()
if(NOT libraries)
  message(FATAL_ERROR "no engine library to check in ${LINKS}")
endif()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "engine libraries link platform libraries:\n  ${text}")
endif()
message(STATUS "engine libraries link no platform library (${libraries} libraries checked)")
