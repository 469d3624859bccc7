# What a Windows build ships to host authors: version resources, release files stripped with
# their debug information beside them, the import libraries of both toolchains, the install
# layout with a CMake package, and the ZIP archive (cpack). Included last from the top-level
# CMakeLists.txt, so that it sees every program target.
include(CMakePackageConfigHelpers)
include(${CMAKE_SOURCE_DIR}/cmake/resources.cmake)

# The programs that ship beside the DLL; those this build does not have are left out.
set(QEL_SHIPPED_PROGRAMS qelhost qeltool qel-maketim)
# Each description names the product and the architecture the file is for, as Explorer's
# properties and installers show it.
if(QEL_WINEARCH STREQUAL "win64")
  set(qel_bits "64-bit")
else()
  set(qel_bits "32-bit")
endif()
set(QEL_COMPANY "the QelText developers")
set(QEL_DESCRIPTION_QelText "QelText text-display plug-in (${qel_bits})")
set(QEL_DESCRIPTION_qelhost "QelText demo host (${qel_bits})")
set(QEL_DESCRIPTION_qeltool "QelText tool for text authors (${qel_bits})")
set(QEL_DESCRIPTION_qel-maketim "QelText companion-file maker (${qel_bits})")

set(QEL_RELEASE_TARGETS QelText)
foreach(program ${QEL_SHIPPED_PROGRAMS})
  if(TARGET ${program})
    list(APPEND QEL_RELEASE_TARGETS ${program})
  endif()
endforeach()
qel_version_resources(${QEL_RELEASE_TARGETS})

# Stripped files with their debug information in FILE.debug beside them, linked from the
# file (.gnu_debuglink), so that gdb or addr2line still resolve crash addresses.
foreach(target ${QEL_RELEASE_TARGETS})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all $<TARGET_FILE:${target}>
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    VERBATIM)
endforeach()

# The files the version-resource test reads back.
set(qel_versioned)
foreach(target ${QEL_RELEASE_TARGETS})
  list(APPEND qel_versioned $<TARGET_FILE_NAME:${target}>)
endforeach()
list(JOIN qel_versioned "|" qel_versioned)
target_compile_definitions(qel_win32_tests PRIVATE "QEL_VERSIONED_FILES=\"${qel_versioned}\"")
target_link_libraries(qel_win32_tests PRIVATE version)
add_dependencies(qel_win32_tests ${QEL_RELEASE_TARGETS})

# The function-pointer types of qeltext.h against the declarations they are named after:
# compiled in every build, never linked.
add_library(qel_export_types OBJECT ${CMAKE_SOURCE_DIR}/tests/sdk/ExportTypesCheck.c)
target_include_directories(qel_export_types PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(qel_export_types PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
target_compile_options(qel_export_types PRIVATE -Wall -Wextra -Werror -pedantic-errors
                       -Werror=incompatible-pointer-types)

# Import libraries in lib/: the mingw one (libQelText.dll.a) from the link, the MSVC one
# (QelText.lib) from the module-definition file.
set_target_properties(QelText PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
find_program(QEL_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
if(QEL_WINEARCH STREQUAL "win64")
  set(QEL_DLLTOOL_MACHINE i386:x86-64)
else()
  set(QEL_DLLTOOL_MACHINE i386)
endif()
set(QEL_MSVC_IMPLIB ${CMAKE_BINARY_DIR}/lib/QelText.lib)
add_custom_command(OUTPUT ${QEL_MSVC_IMPLIB}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/lib
  COMMAND ${QEL_DLLTOOL} -m ${QEL_DLLTOOL_MACHINE} -d ${CMAKE_SOURCE_DIR}/plugin/QelText.def
          -l ${QEL_MSVC_IMPLIB}
  DEPENDS ${CMAKE_SOURCE_DIR}/plugin/QelText.def
  COMMENT "MSVC import library QelText.lib"
  VERBATIM)
add_custom_target(QelText_msvc_implib ALL DEPENDS ${QEL_MSVC_IMPLIB})

# The install layout: the SDK's README, licence and change log at the top; bin/, lib/
# (import libraries, CMake package), include/, docs/ (the parameter reference and the text
# format), samples/.
install(TARGETS ${QEL_RELEASE_TARGETS} RUNTIME DESTINATION bin ARCHIVE DESTINATION lib)
foreach(target ${QEL_RELEASE_TARGETS})
  install(FILES $<TARGET_FILE:${target}>.debug DESTINATION bin)
endforeach()
install(FILES ${QEL_MSVC_IMPLIB} DESTINATION lib)
install(FILES ${CMAKE_SOURCE_DIR}/include/qeltext.h DESTINATION include)
install(FILES ${CMAKE_SOURCE_DIR}/sdk/README.md ${CMAKE_SOURCE_DIR}/LICENSE.txt
              ${CMAKE_SOURCE_DIR}/CHANGELOG.md DESTINATION .)
# The text format's pictures come with it.
file(GLOB QEL_SDK_DOC_PICTURES ${CMAKE_SOURCE_DIR}/docs/effect-*.png)
install(FILES ${CMAKE_SOURCE_DIR}/docs/parameters.md ${CMAKE_SOURCE_DIR}/docs/text-format.md
        ${QEL_SDK_DOC_PICTURES} DESTINATION docs)
file(GLOB qel_samples CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/samples/*)
install(FILES ${qel_samples} DESTINATION samples)
install(FILES ${CMAKE_SOURCE_DIR}/examples/minimal-host.c ${CMAKE_SOURCE_DIR}/examples/CMakeLists.txt
        DESTINATION samples/minimal-host)

set(QEL_PACKAGE_DIR lib/cmake/QelText)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/QelTextConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package-config/QelTextConfig.cmake
  INSTALL_DESTINATION ${QEL_PACKAGE_DIR})
# The version file also refuses a consumer of the other architecture (pointer size).
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package-config/QelTextConfigVersion.cmake
  VERSION ${QEL_VERSION_MAJOR}.${QEL_VERSION_MINOR} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package-config/QelTextConfig.cmake
              ${CMAKE_BINARY_DIR}/package-config/QelTextConfigVersion.cmake
        DESTINATION ${QEL_PACKAGE_DIR})

# The archive: QelText-<version>-win32.zip or -win64.zip.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME QelText)
set(CPACK_PACKAGE_VENDOR "${QEL_COMPANY}")
set(CPACK_PACKAGE_VERSION ${QEL_VERSION_TEXT})
set(CPACK_PACKAGE_FILE_NAME QelText-${QEL_VERSION_TEXT}-${QEL_WINEARCH})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)

# --- Tests of what ships

# Each release file stripped, its debug file linked and still resolving an address.
set(QEL_DEBUG_PROBE_QelText QEL_Create Exports.cpp)
set(QEL_DEBUG_PROBE_qelhost main main.cpp)
set(QEL_DEBUG_PROBE_qel-maketim main maketim.cpp)
foreach(target ${QEL_RELEASE_TARGETS})
  if(DEFINED QEL_DEBUG_PROBE_${target})
    set(probe ${QEL_DEBUG_PROBE_${target}})
  else()
    set(probe main "")
  endif()
  add_test(NAME debuglink_${target}
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_debuglink.sh $<TARGET_FILE:${target}> ${probe})
  set_tests_properties(debuglink_${target} PROPERTIES ENVIRONMENT "TOOLS=${QEL_MINGW_TOOLS}")
endforeach()

# QelText.lib: the import symbols MSVC's linker expects, and a program linked against it.
if(QEL_WINEARCH STREQUAL "win64")
  set(QEL_MSVC_ARCH x64)
else()
  set(QEL_MSVC_ARCH x86)
endif()
add_test(NAME msvc_import_library
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_msvc_implib.sh ${CMAKE_BINARY_DIR}
                 ${QEL_MSVC_ARCH})

# The installed SDK, the example built against it with find_package(QelText) and by hand,
# and the example run: its window shows a page. A consumer of the other architecture is
# refused; every relative link of the SDK's documents resolves inside it.
get_filename_component(QEL_TOOLCHAIN_FILE ${CMAKE_TOOLCHAIN_FILE} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
if(QEL_WINEARCH STREQUAL "win64")
  set(QEL_OTHER_TOOLCHAIN_FILE ${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake)
else()
  set(QEL_OTHER_TOOLCHAIN_FILE ${CMAKE_SOURCE_DIR}/cmake/mingw-x86_64.cmake)
endif()
add_test(NAME sdk_example_build
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_sdk.sh ${CMAKE_BINARY_DIR} ${QEL_TOOLCHAIN_FILE}
                 ${QEL_OTHER_TOOLCHAIN_FILE})
set_tests_properties(sdk_example_build PROPERTIES
                     ENVIRONMENT "TOOLS=${QEL_MINGW_TOOLS}" FIXTURES_SETUP qel_sdk_example)
# The link check itself, on a small tree with dead links of every kind.
add_test(NAME sdk_link_check COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_md_links_test.sh)
add_test(NAME sdk_example_run COMMAND qel_win32_tests --gtest_filter=MinimalHost.*
         --gtest_output=xml:${QEL_RESULTS}/sdk_example_run.xml)
set_tests_properties(sdk_example_run PROPERTIES
  FIXTURES_REQUIRED qel_sdk_example
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
  ENVIRONMENT "QEL_MINIMAL_HOST=Z:${CMAKE_BINARY_DIR}/sdk-check/example/minimal-host.exe;LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8")
