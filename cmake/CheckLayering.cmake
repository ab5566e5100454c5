# Fails on every #include that goes against the layers, naming the file and
# line. Run as: cmake -DSOURCE_DIR=<repo> -P CheckLayering.cmake
#
# src/<folder>/: includes "<folder>/…" only from its own layer or below
# (cmake/GxLayers.cmake), and a bare "File.h" only from its own folder.
# sdk/<tool>/ and apps/<program>/ sit above the engine: they include any
# engine folder, their own files and (tools) sdk/common, nothing else.
# Nobody reaches anywhere through "../".
include(${CMAKE_CURRENT_LIST_DIR}/GxLayers.cmake)
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)

set(violations 0)
macro(report text)
  message("${text}")
  math(EXPR violations "${violations} + 1")
endmacro()

# Checks one file; `rank` is the layer rank of its folder (empty above the
# engine) and `bare_dirs` where its bare includes may be found.
function(check_file path name rank bare_dirs)
  file(STRINGS ${path} lines)
  set(number 0)
  set(count 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\"")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    if(included MATCHES "\\.\\./")
      message("${name}:${number}: reaches out through ../: ${line}")
      math(EXPR count "${count} + 1")
    elseif(included MATCHES "^([a-z]+)/")
      set(target ${CMAKE_MATCH_1})
      if(NOT DEFINED GX_FOLDER_RANK_${target})
        message("${name}:${number}: includes from ${target}/, which has no place in the layer table")
        math(EXPR count "${count} + 1")
      elseif(NOT rank STREQUAL "" AND GX_FOLDER_RANK_${target} GREATER rank)
        string(REGEX REPLACE "^src/([a-z]+)/.*" "\\1" folder "${name}")
        message("${name}:${number}: ${folder}/ includes from the higher layer ${target}/: ${line}")
        math(EXPR count "${count} + 1")
      endif()
    else()
      set(found FALSE)
      foreach(dir IN LISTS bare_dirs)
        if(EXISTS ${dir}/${included})
          set(found TRUE)
        endif()
      endforeach()
      if(NOT found)
        message("${name}:${number}: ${included} is not beside it: ${line}")
        math(EXPR count "${count} + 1")
      endif()
    endif()
  endforeach()
  set(file_violations ${count} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/sdk/*.h ${SOURCE_DIR}/sdk/*.cpp
     ${SOURCE_DIR}/apps/*.h ${SOURCE_DIR}/apps/*.cpp)
list(SORT sources)
foreach(source IN LISTS sources)
  get_filename_component(dir ${SOURCE_DIR}/${source} DIRECTORY)
  if(source MATCHES "^src/([a-z]+)/")
    set(folder ${CMAKE_MATCH_1})
    if(NOT DEFINED GX_FOLDER_RANK_${folder})
      report("${source}: the folder ${folder} has no place in the layer table")
      continue()
    endif()
    check_file(${SOURCE_DIR}/${source} ${source} ${GX_FOLDER_RANK_${folder}} "${dir}")
  else()
    check_file(${SOURCE_DIR}/${source} ${source} "" "${dir};${SOURCE_DIR}/sdk/common")
  endif()
  math(EXPR violations "${violations} + ${file_violations}")
endforeach()
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) go against the layers")
endif()
