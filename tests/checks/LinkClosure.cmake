# mirth_write_link_closure(<file> <target>...)
# Writes for each target a line of its own name, then one line for every library it links,
# directly or through others, with the chain that brings it in, for CheckEngineLinks.cmake:
#   mirth_graphics:
#   mirth_graphics: mirth_resources -> mirth_base -> mirth_platform_api -> Threads::Threads
# Link items of a static library's private dependencies come wrapped in $<LINK_ONLY:...>;
# other generator expressions stay as written, so a library named inside one is still seen.
function(mirth_write_link_closure file)
  set_property(GLOBAL PROPERTY MIRTH_LINK_CLOSURE "")
  foreach(root ${ARGN})
    set_property(GLOBAL PROPERTY MIRTH_LINK_SEEN ${root})
    set_property(GLOBAL APPEND PROPERTY MIRTH_LINK_CLOSURE "${root}:")
    mirth_walk_links(${root} "${root}:")
  endforeach()
  get_property(lines GLOBAL PROPERTY MIRTH_LINK_CLOSURE)
  list(JOIN lines "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()

function(mirth_walk_links target chain)
  if(NOT TARGET ${target})
    return()
  endif()
  get_property(direct TARGET ${target} PROPERTY LINK_LIBRARIES)
  get_property(interface TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES)
  foreach(item ${direct} ${interface})
    if(item MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(item ${CMAKE_MATCH_1})
    endif()
    get_property(seen GLOBAL PROPERTY MIRTH_LINK_SEEN)
    if(item IN_LIST seen)
      continue()
    endif()
    set_property(GLOBAL APPEND PROPERTY MIRTH_LINK_SEEN ${item})
    set_property(GLOBAL APPEND PROPERTY MIRTH_LINK_CLOSURE "${chain} ${item}")
    mirth_walk_links(${item} "${chain} ${item} ->")
  endforeach()
endfunction()
