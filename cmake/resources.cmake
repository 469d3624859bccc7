# Version resources (VERSIONINFO) for the shipped Windows files: the version comes from
# cmake/version.cmake, the file name from the target.
set(QEL_COPYRIGHT "Copyright (C) 2026 the QelText developers")

# Adds a version resource with the given description to a DLL or program target.
function(qel_version_resource target description)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set(QEL_RC_FILETYPE VFT_DLL)
  else()
    set(QEL_RC_FILETYPE VFT_APP)
  endif()
  set(QEL_RC_TARGET ${target})
  set(QEL_RC_DESCRIPTION "${description}")
  get_target_property(QEL_RC_INTERNAL_NAME ${target} OUTPUT_NAME)
  if(NOT QEL_RC_INTERNAL_NAME)
    set(QEL_RC_INTERNAL_NAME ${target})
  endif()
  set(dir ${CMAKE_BINARY_DIR}/version)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${dir}/${target}.rc.in @ONLY)
  # A second pass for the file name, which only the generator knows.
  file(GENERATE OUTPUT ${dir}/${target}.rc INPUT ${dir}/${target}.rc.in)
  target_sources(${target} PRIVATE ${dir}/${target}.rc)
endfunction()

# Applies qel_version_resource to each listed target that this build has, with the
# description in QEL_DESCRIPTION_<target>.
function(qel_version_resources)
  foreach(target ${ARGN})
    if(NOT TARGET ${target})
      continue()
    endif()
    if(DEFINED QEL_DESCRIPTION_${target})
      qel_version_resource(${target} "${QEL_DESCRIPTION_${target}}")
    else()
      qel_version_resource(${target} "QelText ${target}")
    endif()
  endforeach()
endfunction()
