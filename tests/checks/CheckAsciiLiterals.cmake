# Fails when a string or character literal of the engine holds a non-ASCII byte. Engine texts
# are Shift-JIS written as byte escapes (scripts/sjis-literal); a plain UTF-8 literal would
# come out as whatever the compiler's execution character set makes of it. Comments may hold
# any text.
#   cmake -DROOT=<source tree> -P CheckAsciiLiterals.cmake
file(GLOB_RECURSE files
  ${ROOT}/game/*.h ${ROOT}/game/*.hpp ${ROOT}/game/*.inl ${ROOT}/game/*.cpp ${ROOT}/game/*.cc)
if(NOT files)
  message(FATAL_ERROR "no engine source found under ${ROOT}/game")
endif()

# Literals and comments in source order, so that quotes inside comments and comment markers
# inside literals are taken for what they are.
set(token "\"([^\"\\\\\n]|\\\\.)*\"|'([^'\\\\\n]|\\\\.)*'|//[^\n]*|/\\*([^*]|\\*+[^*/])*\\*+/")
set(bad "")
foreach(f ${files})
  file(READ ${f} text)
  if(NOT text MATCHES "[^\t\r\n -~]")
    continue()
  endif()
  # CMake lists split on ';' and treat brackets specially; neither matters to the check.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REGEX MATCHALL "${token}" pieces "${text}")
  foreach(piece IN LISTS pieces)
    if(piece MATCHES "^[\"']" AND piece MATCHES "[^\t\r\n -~]")
      file(RELATIVE_PATH name ${ROOT} ${f})
      list(APPEND bad "${name}: ${piece}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "engine literals with non-ASCII bytes (write them with scripts/sjis-literal):\n${text}")
endif()
list(LENGTH files count)
message(STATUS "engine literals are ASCII (${count} files checked)")
