# What the include checks read: the source files of a folder and the headers each includes.

set(MIRTH_SOURCE_EXTENSIONS h hpp inl cpp cc)

# mirth_source_files(<out> <folder>): every source file under folder, at any depth.
function(mirth_source_files out folder)
  set(patterns "")
  foreach(extension ${MIRTH_SOURCE_EXTENSIONS})
    list(APPEND patterns ${folder}/*.${extension})
  endforeach()
  file(GLOB_RECURSE files ${patterns})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# mirth_included_headers(<out> <file>): each #include of file as written, brackets or quotes
# kept (<vector>, "game/base/CLog.h"). A computed include yields its whole line, so that no
# allow-list can take it for a header.
function(mirth_included_headers out file)
  file(STRINGS ${file} lines ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include")
  set(headers "")
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*(<[^>]*>|\"[^\"]*\")")
      list(APPEND headers "${CMAKE_MATCH_1}")
    else()
      string(STRIP "${line}" line)
      list(APPEND headers "${line}")
    endif()
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()
