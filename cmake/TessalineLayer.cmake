# The demo's folders form one order, lowest first:
#   platform -> resources -> show_state -> overlays -> effects -> sequencer -> app
# and a folder may include only itself and the folders below it. Each folder is
# a static library that links the one directly below it. Its sources include
# headers as "folder/file.h", but the source root is never an include path:
# each library instead publishes a directory holding a single link named after
# its folder. A library therefore sees its own folder and, through what it
# links, the folders below; an include that reaches upwards fails to compile,
# and a call that reaches upwards fails to link.
function(tessaline_layer folder)
  cmake_parse_arguments(LAYER "" "" "BELOW;PUBLIC_LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(name ${LAYER_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endforeach()
  set(target tessaline_${folder})
  add_library(${target} STATIC ${sources})
  set(view ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${view})
  target_link_libraries(${target} PUBLIC ${LAYER_BELOW} ${LAYER_PUBLIC_LIBS} PRIVATE ${LAYER_PRIVATE_LIBS})
endfunction()
