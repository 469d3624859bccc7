# Windows build, 32-bit or 64-bit as the toolchain file says: QelText.dll, the demo host and
# the Win32 tests, run under Wine by ctest.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QEL_WINEARCH win64)
  set(QEL_PE_MACHINE x86-64)
  set(QEL_MINGW_TOOLS x86_64-w64-mingw32-)
else()
  set(QEL_WINEARCH win32)
  set(QEL_PE_MACHINE i386)
  set(QEL_MINGW_TOOLS i686-w64-mingw32-)
endif()
# The Wine prefix architecture for scripts/wine-session.sh.
file(WRITE ${CMAKE_BINARY_DIR}/wine-arch "${QEL_WINEARCH}\n")
set(QEL_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)
set(QEL_WIN32_LIBS gdi32 user32 comctl32 comdlg32 kernel32)

# GoogleTest from the sources that the distribution ships.
set(QEL_GTEST_SRC /usr/src/googletest/googletest)
add_library(qel_gtest STATIC ${QEL_GTEST_SRC}/src/gtest-all.cc ${QEL_GTEST_SRC}/src/gtest_main.cc)
target_include_directories(qel_gtest SYSTEM PUBLIC ${QEL_GTEST_SRC}/include PRIVATE ${QEL_GTEST_SRC})

# The DLL: the exports on top of the plug-in layer, the options dialog and its resources.
file(GLOB QEL_DIALOG_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dialog/*.rc)

add_library(QelText SHARED
  ${CMAKE_SOURCE_DIR}/plugin/Exports.cpp
  ${CMAKE_SOURCE_DIR}/plugin/QelText.def
  ${QEL_DIALOG_RESOURCES})
set_target_properties(QelText PROPERTIES PREFIX "" OUTPUT_NAME QelText)
qel_layer_include_root(QelText plugin)
target_compile_options(QelText PRIVATE ${QEL_WARNINGS})
target_link_libraries(QelText PRIVATE qel_dialog qel_plugin ${QEL_WIN32_LIBS})
target_link_options(QelText PRIVATE ${QEL_STATIC_RUNTIME} -Wl,--enable-stdcall-fixup)

# The one loader of QelText.dll by name, for the demo host, the tools and the Win32 tests.
add_library(qel_pluginlibrary STATIC ${CMAKE_SOURCE_DIR}/host/PluginLibrary.cpp)
target_include_directories(qel_pluginlibrary PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(qel_pluginlibrary PRIVATE ${QEL_WARNINGS})

# The demo host.
file(GLOB QEL_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/*.cpp)
list(REMOVE_ITEM QEL_HOST_SOURCES ${CMAKE_SOURCE_DIR}/host/PluginLibrary.cpp)  # a library of its own
if(QEL_HOST_SOURCES)
  add_executable(qelhost ${QEL_HOST_SOURCES})
  target_include_directories(qelhost PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(qelhost PRIVATE ${QEL_WARNINGS})
  target_link_libraries(qelhost PRIVATE qel_pluginlibrary qel_tools ${QEL_WIN32_LIBS})
  target_link_options(qelhost PRIVATE ${QEL_STATIC_RUNTIME})
  add_dependencies(qelhost QelText)
endif()

# Win32 tests. Suites or tests whose names hold Cp932 or Cp936 need that ANSI code page and
# run in a process of their own with the matching language; the MinimalHost suite runs
# among the SDK tests (cmake/sdk.cmake), once the example host is built.
file(GLOB QEL_WIN32_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*.cpp)
add_executable(qel_win32_tests ${QEL_WIN32_TESTS})
target_compile_options(qel_win32_tests PRIVATE ${QEL_WARNINGS})
target_link_libraries(qel_win32_tests PRIVATE qel_tools qelcore qel_pluginlibrary qel_gtest ${QEL_WIN32_LIBS})
target_link_options(qel_win32_tests PRIVATE ${QEL_STATIC_RUNTIME})
add_dependencies(qel_win32_tests QelText qeltool qel-maketim)

# Wine sees the Unix root as drive Z:.
set(QEL_RESULTS Z:${CMAKE_BINARY_DIR}/results)
add_test(NAME win32_tests COMMAND qel_win32_tests --gtest_filter=-*Cp932*:*Cp936*:MinimalHost.*
         --gtest_output=xml:${QEL_RESULTS}/win32_tests.xml)
add_test(NAME win32_tests_cp932 COMMAND qel_win32_tests --gtest_filter=*Cp932*
         --gtest_output=xml:${QEL_RESULTS}/win32_tests_cp932.xml)
add_test(NAME win32_tests_cp936 COMMAND qel_win32_tests --gtest_filter=*Cp936*
         --gtest_output=xml:${QEL_RESULTS}/win32_tests_cp936.xml)
set_tests_properties(win32_tests PROPERTIES ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8")
set_tests_properties(win32_tests_cp932 PROPERTIES ENVIRONMENT "LANG=ja_JP.UTF-8;LC_ALL=ja_JP.UTF-8")
set_tests_properties(win32_tests_cp936 PROPERTIES ENVIRONMENT "LANG=zh_CN.UTF-8;LC_ALL=zh_CN.UTF-8")
set_tests_properties(win32_tests win32_tests_cp932 win32_tests_cp936 PROPERTIES
                     WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin TIMEOUT 1500)

# The random steps of the suite at full length: 16 instances x 2,000 steps in each of two
# phases (about two minutes under Wine); the suite runs 250. Run once, by the 32-bit build:
# the 64-bit build runs the suite's shorter form.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_test(NAME win32_stress_full COMMAND qel_win32_tests --gtest_filter=RandomStepsTest.*
           --gtest_output=xml:${QEL_RESULTS}/win32_stress_full.xml)
  set_tests_properties(win32_stress_full PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin TIMEOUT 900
                       ENVIRONMENT "QEL_STRESS_STEPS=2000;LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8")
endif()

# The DLL's export and import tables as a host's loader sees them.
add_test(NAME dll_tables
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_dll.sh $<TARGET_FILE:QelText> ${QEL_PE_MACHINE})
set_tests_properties(dll_tables PROPERTIES ENVIRONMENT "OBJDUMP=${QEL_MINGW_TOOLS}objdump")

# The performance figures (scripts/bench.sh).
add_subdirectory(${CMAKE_SOURCE_DIR}/bench ${CMAKE_BINARY_DIR}/bench)

# The soak program of scripts/soak.sh: instances played for a long time, with figures.
add_executable(qel_soak ${CMAKE_SOURCE_DIR}/tests/win32/soak/SoakMain.cpp
               ${CMAKE_SOURCE_DIR}/tests/win32/soak/ProcessFigures.cpp
               ${CMAKE_SOURCE_DIR}/tests/win32/PresentWitness.cpp
               ${CMAKE_SOURCE_DIR}/tests/win32/HostHarness.cpp
               ${CMAKE_SOURCE_DIR}/tests/win32/DibSurface.cpp)
target_compile_options(qel_soak PRIVATE ${QEL_WARNINGS})
target_link_libraries(qel_soak PRIVATE qelcore qel_pluginlibrary ${QEL_WIN32_LIBS} psapi)
target_link_options(qel_soak PRIVATE ${QEL_STATIC_RUNTIME})
add_dependencies(qel_soak QelText)
