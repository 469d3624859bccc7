# qeltool and what qelhost shares with it. The library holds everything but the two
# programs' main files; *_win32.cpp and *_posix.cpp build for their platform only.
# PNG files are written with stb_image_write (Debian's libstb-dev, header only).
set(QEL_STB_INCLUDE /usr/include/stb)
if(NOT EXISTS ${QEL_STB_INCLUDE}/stb_image_write.h)
  message(FATAL_ERROR "stb_image_write.h is missing: run scripts/bootstrap.sh (it installs libstb-dev)")
endif()

qel_layer_sources(QEL_TOOL_SOURCES tools qeltool maketim)
add_library(qel_tools STATIC ${QEL_TOOL_SOURCES} ${CMAKE_SOURCE_DIR}/host/HostOptions.cpp)
target_compile_options(qel_tools PRIVATE ${QEL_WARNINGS})
target_include_directories(qel_tools SYSTEM PRIVATE ${QEL_STB_INCLUDE})
target_link_libraries(qel_tools PUBLIC qelcore)

foreach(program qeltool qel-maketim)
  if(program STREQUAL "qeltool")
    add_executable(${program} ${CMAKE_SOURCE_DIR}/tools/qeltool.cpp)
  else()
    add_executable(${program} ${CMAKE_SOURCE_DIR}/tools/maketim.cpp)
  endif()
  target_compile_options(${program} PRIVATE ${QEL_WARNINGS})
  target_link_libraries(${program} PRIVATE qel_tools)
  if(WIN32)
    target_link_options(${program} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endforeach()
