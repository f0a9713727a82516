# The scene folders compiled a second time, from the same sources, against
# our GL 1.1 subset over GLES 3 (gl_subset/) instead of Mesa's libGL and
# libGLU: the browser build's libraries, and natively the proof that the
# subset draws the show. The headers still come from <GL/gl.h> and
# <GL/glu.h> (declarations only, the same names Emscripten's headers carry);
# what changes is what the calls link against.
#
# Each library keeps the order of cmake/TessalineLayer.cmake: it sees its own
# folder through the same one-link view and links only the folder below it,
# so an include or call that reaches upwards fails here too.
find_package(Threads REQUIRED)

function(tessaline_layer_on_gl_subset folder)
  cmake_parse_arguments(LAYER "" "" "BELOW;PUBLIC_LIBS;SOURCES" ${ARGN})
  if(LAYER_SOURCES)
    list(TRANSFORM LAYER_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/${folder}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  endif()
  set(target tessaline_${folder}_on_gl_subset)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/layers/${folder})
  target_link_libraries(${target} PUBLIC ${LAYER_BELOW} ${LAYER_PUBLIC_LIBS})
endfunction()

# The platform below them: a build that brings its own (the browser's) names
# its library in TESSALINE_GL_SUBSET_PLATFORM; natively it is the platform's
# portable part, the shared random generator and the clock (whose real
# source is SDL's counter, which brings no GL). Music and message boxes are
# then the program's to give (tools/subset_stills gives stand-ins).
if(NOT TESSALINE_GL_SUBSET_PLATFORM)
  tessaline_layer_on_gl_subset(platform SOURCES random.cpp clock.cpp real_counter_sdl.cpp
    PUBLIC_LIBS tessaline_gl_subset PkgConfig::SDL2)
  set(TESSALINE_GL_SUBSET_PLATFORM tessaline_platform_on_gl_subset)
endif()
tessaline_layer_on_gl_subset(resources BELOW ${TESSALINE_GL_SUBSET_PLATFORM}
  PUBLIC_LIBS PkgConfig::MINIZIP ZLIB::ZLIB Threads::Threads)
tessaline_layer_on_gl_subset(show_state BELOW tessaline_resources_on_gl_subset)
tessaline_layer_on_gl_subset(overlays BELOW tessaline_show_state_on_gl_subset)
tessaline_layer_on_gl_subset(effects BELOW tessaline_overlays_on_gl_subset)
tessaline_layer_on_gl_subset(sequencer BELOW tessaline_effects_on_gl_subset)
# From app/, the show's start-up and frame, which any platform calls.
tessaline_layer_on_gl_subset(app BELOW tessaline_sequencer_on_gl_subset
  SOURCES show_startup.cpp resize_scene.cpp show_frame.cpp fast_forward.cpp)
