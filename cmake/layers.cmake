# The layers of the code, bottom to top, each a static library that links only downward:
#   platform -> render, transitions -> engine -> dialog (Windows), plugin
# A layer compiles against an include root of its own that holds links to just the folders
# it may see (itself, the layers below it, the host's header), so an include that runs
# upward fails to compile, not only to link. Programs on top (host, tools, tests, benchmarks,
# fuzzers) see the whole tree through qelcore; the code they share (tools/) sees the layers
# below it and itself, so host/ may use it but not the other way round.
#
# Files named *_win32.cpp build only for Windows, *_posix.cpp only natively.

set(QEL_LAYER_ORDER platform render transitions engine dialog plugin)
set(QEL_LAYER_SEES_platform include platform)
set(QEL_LAYER_SEES_render include platform render)
set(QEL_LAYER_SEES_transitions include platform transitions)
set(QEL_LAYER_SEES_engine include platform render transitions engine)
set(QEL_LAYER_SEES_dialog include platform render transitions engine dialog)
set(QEL_LAYER_SEES_plugin include platform render transitions engine dialog plugin)
# The programs' shared code (cmake/tools.cmake), built outside qel_add_layers.
set(QEL_LAYER_SEES_tools include platform render transitions engine plugin tools)
set(QEL_LAYER_LINKS_render qel_platform)
set(QEL_LAYER_LINKS_transitions qel_platform)
set(QEL_LAYER_LINKS_engine qel_render qel_transitions)
set(QEL_LAYER_LINKS_dialog qel_engine)
set(QEL_LAYER_LINKS_plugin qel_engine)

# The sources of one layer folder for this target platform, less the names given.
function(qel_layer_sources out dir)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(kept)
  foreach(src ${all})
    get_filename_component(name ${src} NAME_WE)
    if(name MATCHES "_win32$" AND NOT WIN32)
      continue()
    endif()
    if(name MATCHES "_posix$" AND WIN32)
      continue()
    endif()
    if(name IN_LIST ARGN)
      continue()
    endif()
    list(APPEND kept ${src})
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# The include root of a layer: a folder of links to what it may see.
function(qel_layer_include_root target layer)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  foreach(dir ${QEL_LAYER_SEES_${layer}})
    if(NOT EXISTS ${root}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# Adds the layer libraries with the given name suffix and extra compile flags (the fuzz
# build makes a second, instrumented set).
function(qel_add_layers suffix)
  foreach(layer ${QEL_LAYER_ORDER})
    if(layer STREQUAL "dialog" AND NOT WIN32)
      continue()
    endif()
    if(layer STREQUAL "plugin")
      qel_layer_sources(sources ${layer} Exports)
    else()
      qel_layer_sources(sources ${layer})
    endif()
    set(target qel_${layer}${suffix})
    if(layer STREQUAL "dialog")
      # Object files, so that the DLL keeps the dialog's export and resources whole.
      add_library(${target} OBJECT ${sources})
    else()
      add_library(${target} STATIC ${sources})
    endif()
    qel_layer_include_root(${target} ${layer})
    add_dependencies(${target} qel_include_check)
    target_compile_options(${target} PRIVATE ${QEL_WARNINGS} ${ARGN})
    foreach(below ${QEL_LAYER_LINKS_${layer}})
      target_link_libraries(${target} PUBLIC ${below}${suffix})
    endforeach()
  endforeach()
  target_link_libraries(qel_platform${suffix} PUBLIC Threads::Threads)
  if(WIN32)
    target_link_libraries(qel_platform${suffix} PUBLIC gdi32 user32 comctl32 comdlg32 kernel32)
  endif()

  # The whole core for programs on top, which see the whole tree.
  add_library(qelcore${suffix} INTERFACE)
  target_include_directories(qelcore${suffix} INTERFACE ${CMAKE_SOURCE_DIR})
  target_link_libraries(qelcore${suffix} INTERFACE qel_plugin${suffix})
endfunction()

# Every build first reads every include of the code folders (cmake/check-includes.cmake).
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(QEL_INCLUDE_STAMP ${CMAKE_BINARY_DIR}/include-check.stamp)
  set(QEL_CHECKED_FILES)
  foreach(dir include platform render transitions engine dialog plugin tools host tests bench fuzz examples)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.hpp
         ${CMAKE_SOURCE_DIR}/${dir}/*.c ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.rc)
    list(APPEND QEL_CHECKED_FILES ${found})
  endforeach()
  add_custom_command(OUTPUT ${QEL_INCLUDE_STAMP}
    COMMAND ${CMAKE_COMMAND} -DQEL_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DQEL_STAMP=${QEL_INCLUDE_STAMP}
            -P ${CMAKE_SOURCE_DIR}/cmake/check-includes.cmake
    DEPENDS ${QEL_CHECKED_FILES} ${CMAKE_SOURCE_DIR}/cmake/check-includes.cmake
            ${CMAKE_SOURCE_DIR}/cmake/layers.cmake
    COMMENT "Checking that no include climbs out of its layer")
  add_custom_target(qel_include_check ALL DEPENDS ${QEL_INCLUDE_STAMP})
endif()
