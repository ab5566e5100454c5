# The engine as a stack of static libraries, one per layer (gxbase, gxplatform,
# … gxapp), each linking only the layer below it: code that calls upward does
# not link. Before anything compiles, the include check runs over src/, sdk/
# and apps/, so an upward include fails the build with its file and line.
# gxlib stands for the whole engine, for gxengine, the tools and the tests.
include(${CMAKE_SOURCE_DIR}/cmake/GxLayers.cmake)

file(GLOB_RECURSE GX_CHECKED_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cpp
     ${CMAKE_SOURCE_DIR}/sdk/*.h ${CMAKE_SOURCE_DIR}/sdk/*.cpp
     ${CMAKE_SOURCE_DIR}/apps/*.h ${CMAKE_SOURCE_DIR}/apps/*.cpp)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/layering.checked
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layering.checked
  DEPENDS ${GX_CHECKED_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake ${CMAKE_SOURCE_DIR}/cmake/GxLayers.cmake
  COMMENT "Checking that every include follows the layers")
add_custom_target(gxlayering DEPENDS ${CMAKE_BINARY_DIR}/layering.checked)

set(GX_LAYER_BELOW "")
foreach(layer IN LISTS GX_LAYERS)
  set(folders "")
  foreach(folder IN LISTS GX_LAYER_FOLDERS_${layer})
    if(EXISTS ${CMAKE_SOURCE_DIR}/src/${folder}/CMakeLists.txt)
      list(APPEND folders ${folder})
    endif()
  endforeach()
  if(NOT folders)
    continue()  # a layer with no code yet
  endif()
  set(GX_LIBRARY gx${layer})
  add_library(${GX_LIBRARY} STATIC)
  target_include_directories(${GX_LIBRARY} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${GX_LIBRARY} PUBLIC Threads::Threads ${GX_LAYER_BELOW})
  add_dependencies(${GX_LIBRARY} gxlayering)
  foreach(folder IN LISTS folders)
    add_subdirectory(src/${folder})
  endforeach()
  set(GX_LAYER_BELOW ${GX_LIBRARY})
endforeach()

add_library(gxlib INTERFACE)
target_link_libraries(gxlib INTERFACE ${GX_LAYER_BELOW})
