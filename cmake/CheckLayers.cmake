# cmake -DCLASSES=<Classes folder> -DLAYERS=support,game,scenes [-DSTAMP=<file>] -P CheckLayers.cmake
#
# The include rule of Classes/, as far as the layers' include roots cannot enforce it: a file
# includes its own layer and the layers below it (LAYERS, lowest first; the files directly in
# Classes/ are the app layer, above them all), never a path that climbs out of its folder ("../")
# or starts at the root. Every break is listed with its file and line; then the run fails.
# Without breaks, STAMP (when given) is touched.

if(NOT CLASSES OR NOT LAYERS)
  message(FATAL_ERROR "CheckLayers.cmake needs -DCLASSES=... and -DLAYERS=...")
endif()
string(REPLACE "," ";" LAYERS "${LAYERS}")

set(app_rank 0)
foreach(layer ${LAYERS})
  math(EXPR app_rank "${app_rank} + 1")
endforeach()

# The rank of a layer (0 for the lowest); the app layer's is the highest.
function(layer_rank name out)
  list(FIND LAYERS ${name} rank)
  if(rank LESS 0)
    set(rank ${app_rank})
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(breaks)
file(GLOB_RECURSE files RELATIVE ${CLASSES} ${CLASSES}/*.h ${CLASSES}/*.cpp)
list(SORT files)
foreach(file ${files})
  # The includer's layer: its first folder under Classes/, or the app layer for Classes/*.
  string(FIND "${file}" "/" slash)
  if(slash LESS 0)
    set(own app)
  else()
    string(SUBSTRING "${file}" 0 ${slash} own)
  endif()
  layer_rank(${own} own_rank)
  get_filename_component(folder ${CLASSES}/${file} DIRECTORY)

  # The file's lines as a list; brackets and semicolons, which a CMake list treats apart, become
  # parentheses and commas first.
  file(READ ${CLASSES}/${file} text)
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(path "${CMAKE_MATCH_1}")
    set(where "Classes/${file}:${number}: #include \"${path}\"")
    if(path MATCHES "^\\.\\./|/\\.\\./|^\\.\\.$|^/")
      list(APPEND breaks "${where}: a path out of the file's folder: name the header from its layer (\"game/…\")")
      continue()
    endif()
    # A header beside the includer (or below it) is of the includer's own layer.
    if(EXISTS ${folder}/${path})
      continue()
    endif()
    string(FIND "${path}" "/" slash)
    if(slash LESS 0)
      # A bare name: an app header when it stands in Classes/ itself.
      if(NOT EXISTS ${CLASSES}/${path})
        continue()
      endif()
      set(target app)
    else()
      string(SUBSTRING "${path}" 0 ${slash} target)
      list(FIND LAYERS ${target} known)
      if(known LESS 0)
        continue()   # platform/, the libraries' own folders
      endif()
    endif()
    layer_rank(${target} target_rank)
    if(target_rank GREATER own_rank)
      list(APPEND breaks "${where}: the ${own} layer includes the higher ${target} layer")
    endif()
  endforeach()
endforeach()

if(breaks)
  list(JOIN breaks "\n  " text)
  message(FATAL_ERROR "The layers of Classes/ are broken:\n  ${text}\n"
          "A layer includes only itself and the layers below it (docs/ARCHITECTURE.md, \"Layers\").")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
