# The folder maps and the layer edges.
# - Every source folder has a map, README.md, whose table rows ("| `NAME` | ... |") name each of
#   its modules (the file's path below the folder without .cpp/.h: `STARWIN`, `J2000/Kepler`), and
#   each row names a file that is there.  SRC/README.md names the subsystem folders (`Astronomy/`)
#   and SRC's own files; tests/README.md the test folders, the helpers of tests/Support and its
#   own files.
# - A folder of SRC/, or MacSrc/, whose map has a section "## Edges" may include, besides its own headers and the
#   standard library, only the headers that section lists (one "- `Folder/NAME.h`" or
#   "- `Folder/*`" line each).
# Run at configure time (included, with TOP set) and before the libraries are compiled
# (cmake -DTOP=<source folder> -P tools/maps.cmake); every fault is reported, then the configure
# or the build stops.

cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...) in script mode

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
  if(NOT EXISTS ${readme})
    return()
  endif()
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

# The names in the first column of the map's table rows into `out`.
function(vantrel_listed readme out)
  file(STRINGS ${readme} rows REGEX "^\\| `[^`]+`")
  set(names)
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\\| `([^`]+)`.*" "\\1" name "${row}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The entries a folder's map must list: its modules (below every subfolder when `recursive`),
# else its own files and its subfolders ("Name/"), and the files of the subfolders in `deep`.
function(vantrel_entries folder recursive deep out)
  set(entries)
  if(recursive)
    file(GLOB_RECURSE files RELATIVE ${TOP}/${folder} ${TOP}/${folder}/*.cpp ${TOP}/${folder}/*.h)
  else()
    file(GLOB files RELATIVE ${TOP}/${folder} ${TOP}/${folder}/*.cpp ${TOP}/${folder}/*.h)
    file(GLOB children RELATIVE ${TOP}/${folder} ${TOP}/${folder}/*)
    foreach(child IN LISTS children)
      if(IS_DIRECTORY ${TOP}/${folder}/${child})
        list(APPEND entries "${child}/")
      endif()
    endforeach()
    foreach(sub IN LISTS deep)
      file(GLOB_RECURSE more RELATIVE ${TOP}/${folder} ${TOP}/${folder}/${sub}/*.cpp ${TOP}/${folder}/${sub}/*.h)
      list(APPEND files ${more})
    endforeach()
  endif()
  foreach(file IN LISTS files)
    string(REGEX REPLACE "\\.(cpp|h)$" "" stem "${file}")
    list(APPEND entries "${stem}")
  endforeach()
  list(REMOVE_DUPLICATES entries)
  list(SORT entries)
  set(${out} ${entries} PARENT_SCOPE)
endfunction()

# Appends to `failures` every entry of the folder its map leaves out, and every row of the map
# whose entry is not there.
function(vantrel_check_listed folder recursive deep columns failures)
  set(found ${${failures}})
  set(readme ${folder}/README.md)
  if(NOT EXISTS ${TOP}/${readme})
    list(APPEND found "${folder}/ has no map: add ${readme}, with a table row \"| `NAME` | what it holds | \
where its tests are |\" for each module (SRC/Astronomy/README.md shows the form).")
    set(${failures} ${found} PARENT_SCOPE)
    return()
  endif()
  vantrel_listed(${TOP}/${readme} listed)
  vantrel_entries(${folder} "${recursive}" "${deep}" entries)
  foreach(entry IN LISTS entries)
    if(NOT entry IN_LIST listed)
      list(APPEND found "${folder}/${entry} is not in the map ${readme}: add the row \"| `${entry}` | \
${columns}\" to its table.")
    endif()
  endforeach()
  foreach(name IN LISTS listed)
    if(NOT name IN_LIST entries)
      list(APPEND found "${readme} lists `${name}`, which is not in ${folder}/: rename or remove its row.")
    endif()
  endforeach()
  set(${failures} ${found} PARENT_SCOPE)
endfunction()

set(vantrel_map_failures)
set(vantrel_module_columns "what it holds | where its tests are |")
vantrel_check_listed(SRC FALSE "" "what it holds |" vantrel_map_failures)
vantrel_check_listed(tests FALSE "Support" "what it holds |" vantrel_map_failures)
vantrel_check_listed(MacSrc TRUE "" "${vantrel_module_columns}" vantrel_map_failures)
vantrel_check_edges(MacSrc vantrel_map_failures)
vantrel_check_listed(Toolbox TRUE "" "${vantrel_module_columns}" vantrel_map_failures)
file(GLOB vantrel_subsystems LIST_DIRECTORIES true ${TOP}/SRC/*)
foreach(dir IN LISTS vantrel_subsystems)
  if(IS_DIRECTORY ${dir})
    file(RELATIVE_PATH folder ${TOP} ${dir})
    vantrel_check_listed(${folder} TRUE "" "${vantrel_module_columns}" vantrel_map_failures)
    vantrel_check_edges(${folder} vantrel_map_failures)
  endif()
endforeach()

# Each failure on a line of its own, indented so that cmake prints it as it is.
if(vantrel_map_failures)
  list(JOIN vantrel_map_failures "\n  " text)
  message(FATAL_ERROR "The folder maps and the layer edges:\n  ${text}")
endif()
