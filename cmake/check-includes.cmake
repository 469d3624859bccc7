# Fails when an include climbs out of its layer: a path with ".." anywhere in the code
# folders, or, in a layer folder, an include of a folder the layer may not see
# (cmake/layers.cmake). The include roots catch the second only in files that a layer
# compiles; this check reads every file, headers that only a higher layer includes as well.
#   cmake -DQEL_SOURCE_DIR=<tree> [-DQEL_STAMP=<file>] -P cmake/check-includes.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

set(QEL_LAYER_SEES_include include)
set(layers include ${QEL_LAYER_ORDER} tools)
set(programs host tests bench fuzz examples)

set(problems "")
foreach(dir ${layers} ${programs})
  file(GLOB_RECURSE files ${QEL_SOURCE_DIR}/${dir}/*.h ${QEL_SOURCE_DIR}/${dir}/*.hpp
       ${QEL_SOURCE_DIR}/${dir}/*.c ${QEL_SOURCE_DIR}/${dir}/*.cpp ${QEL_SOURCE_DIR}/${dir}/*.rc)
  foreach(file ${files})
    file(RELATIVE_PATH name ${QEL_SOURCE_DIR} ${file})
    file(STRINGS ${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
        continue()
      endif()
      set(path ${CMAKE_MATCH_1})
      if(path MATCHES "(^|/)\\.\\.(/|$)")
        string(APPEND problems "${name}:${number}: includes \"${path}\": no path may climb with \"..\"; "
               "name the header by its folder from the top of the tree, as in \"engine/TextPlugin.h\"\n")
        continue()
      endif()
      if(NOT dir IN_LIST layers OR NOT path MATCHES "^([^/]+)/")
        continue()
      endif()
      set(folder ${CMAKE_MATCH_1})
      if(NOT IS_DIRECTORY ${QEL_SOURCE_DIR}/${folder} OR folder IN_LIST QEL_LAYER_SEES_${dir})
        continue()
      endif()
      list(JOIN QEL_LAYER_SEES_${dir} ", " sees)
      string(APPEND problems "${name}:${number}: includes \"${path}\", but ${dir}/ may see only ${sees} "
             "(cmake/layers.cmake): move what it needs down a layer\n")
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(NOTICE "${problems}")
  message(FATAL_ERROR "an include climbs out of its layer: mend the lines above")
endif()
if(QEL_STAMP)
  file(TOUCH ${QEL_STAMP})
endif()
