# The layer edges: a folder whose README.md has a section "## Edges" may include, besides its own
# headers and the standard library, only the headers that section lists (one "- `Folder/NAME.h`"
# or "- `Folder/*`" line each).  Run at configure time (included, with TOP set) and before the
# core is compiled (cmake -DTOP=<source folder> -P tools/maps.cmake); every refused include is
# reported, and the configure or the build stops.

if(NOT TOP)
  set(TOP ${CMAKE_SOURCE_DIR})
endif()

# The include patterns of the "## Edges" section of `readme` into `out`.
function(vantrel_allowed_edges readme out)
  file(STRINGS ${readme} lines)
  set(in_edges FALSE)
  set(patterns)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ")
      if(line MATCHES "^## Edges")
        set(in_edges TRUE)
      else()
        set(in_edges FALSE)
      endif()
    elseif(in_edges AND line MATCHES "^- `([^`]+)`")
      list(APPEND patterns "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} ${patterns} PARENT_SCOPE)
endfunction()

# TRUE in `out` when `header` matches one of the patterns.
function(vantrel_edge_allowed header patterns out)
  foreach(pattern IN LISTS patterns)
    if(pattern MATCHES "^(.*)/\\*$")
      string(LENGTH "${CMAKE_MATCH_1}/" length)
      string(SUBSTRING "${header}" 0 ${length} start)
      if(start STREQUAL "${CMAKE_MATCH_1}/")
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    elseif(header STREQUAL pattern)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Appends to `failures` every include of the folder's files that its edges do not allow.
function(vantrel_check_edges folder failures)
  set(readme ${TOP}/${folder}/README.md)
  vantrel_allowed_edges(${readme} patterns)
  if(NOT patterns)
    return()
  endif()
  get_filename_component(own ${folder} NAME)
  list(APPEND patterns "${own}/*")
  set(found ${${failures}})
  file(GLOB_RECURSE files ${TOP}/${folder}/*.cpp ${TOP}/${folder}/*.h)
  list(SORT files)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name ${TOP} ${file})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(header MATCHES "\\.\\.")
        set(allowed FALSE)
      elseif(NOT header MATCHES "/")
        set(allowed TRUE) # a header beside the file
      else()
        vantrel_edge_allowed("${header}" "${patterns}" allowed)
      endif()
      if(NOT allowed)
        list(APPEND found "${name} includes \"${header}\", outside the edges of ${folder}.  The headers \
it may include are listed under \"## Edges\" in ${folder}/README.md: add one there only where a routine \
of ${folder} must call into that module, and say which routine.")
      endif()
    endforeach()
  endforeach()
  set(${failures} ${found} PARENT_SCOPE)
endfunction()

set(vantrel_map_failures)
file(GLOB vantrel_readmes ${TOP}/SRC/*/README.md ${TOP}/MacSrc/README.md ${TOP}/Toolbox/README.md)
foreach(readme IN LISTS vantrel_readmes)
  get_filename_component(dir ${readme} DIRECTORY)
  file(RELATIVE_PATH folder ${TOP} ${dir})
  vantrel_check_edges(${folder} vantrel_map_failures)
endforeach()

# Each failure on a line of its own, indented so that cmake prints it as it is.
if(vantrel_map_failures)
  list(JOIN vantrel_map_failures "\n  " text)
  message(FATAL_ERROR "The folder maps and the layer edges:\n  ${text}")
endif()
