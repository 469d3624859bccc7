# qeltool and what qelhost shares with it. The library holds everything but the two
# programs' main files; *_win32.cpp and *_posix.cpp build for their platform only. It is
# the top layer's shared code: it sees the layers below and itself, never host/.
# PNG files are written with stb_image_write (Debian's libstb-dev, header only).
set(QEL_STB_INCLUDE /usr/include/stb)
if(NOT EXISTS ${QEL_STB_INCLUDE}/stb_image_write.h)
  message(FATAL_ERROR "stb_image_write.h is missing: run scripts/bootstrap.sh (it installs libstb-dev)")
endif()

# Command lines are parsed with CLI11 (Debian's libcli11-dev, header only), included as
# <CLI/CLI.hpp>. The mingw compilers must not search /usr/include as a whole, so its one
# folder is linked into an include root of its own.
set(QEL_CLI11_INCLUDE /usr/include/CLI)
if(NOT EXISTS ${QEL_CLI11_INCLUDE}/CLI.hpp)
  message(FATAL_ERROR "CLI/CLI.hpp is missing: run scripts/bootstrap.sh (it installs libcli11-dev)")
endif()
set(QEL_CLI11_ROOT ${CMAKE_BINARY_DIR}/third-party/cli11)
file(MAKE_DIRECTORY ${QEL_CLI11_ROOT})
if(NOT EXISTS ${QEL_CLI11_ROOT}/CLI)
  file(CREATE_LINK ${QEL_CLI11_INCLUDE} ${QEL_CLI11_ROOT}/CLI SYMBOLIC)
endif()

qel_layer_sources(QEL_TOOL_SOURCES tools qeltool maketim)
add_library(qel_tools STATIC ${QEL_TOOL_SOURCES})
qel_layer_include_root(qel_tools tools)
target_compile_options(qel_tools PRIVATE ${QEL_WARNINGS})
target_include_directories(qel_tools SYSTEM PRIVATE ${QEL_STB_INCLUDE})
target_include_directories(qel_tools SYSTEM PUBLIC ${QEL_CLI11_ROOT})
target_link_libraries(qel_tools PUBLIC qel_plugin)
# Unicode normalisation: NormalizeString on Windows, utf8proc (libutf8proc-dev) natively.
if(WIN32)
  target_link_libraries(qel_tools PUBLIC normaliz)
  target_link_libraries(qel_tools PUBLIC shell32)  # the wide command line (tools/PathNames_win32.cpp)
else()
  find_library(QEL_UTF8PROC utf8proc)
  if(NOT QEL_UTF8PROC)
    message(FATAL_ERROR "utf8proc is missing: run scripts/bootstrap.sh (it installs libutf8proc-dev)")
  endif()
  target_link_libraries(qel_tools PUBLIC ${QEL_UTF8PROC})
endif()

foreach(program qeltool qel-maketim)
  if(program STREQUAL "qeltool")
    add_executable(${program} ${CMAKE_SOURCE_DIR}/tools/qeltool.cpp)
  else()
    add_executable(${program} ${CMAKE_SOURCE_DIR}/tools/maketim.cpp)
  endif()
  qel_layer_include_root(${program} tools)
  target_compile_options(${program} PRIVATE ${QEL_WARNINGS})
  target_link_libraries(${program} PRIVATE qel_tools)
  if(WIN32)
    target_link_options(${program} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endforeach()
