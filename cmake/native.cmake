# Native build: the core, its unit tests, benchmarks and fuzz targets.
find_package(GTest REQUIRED)

file(GLOB QEL_NATIVE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
add_executable(qel_native_tests ${QEL_NATIVE_TESTS})
target_compile_options(qel_native_tests PRIVATE ${QEL_WARNINGS})
target_link_libraries(qel_native_tests PRIVATE qel_tools qelcore GTest::gtest GTest::gtest_main)
# The picture tests make PNG and JPEG files with stb_image_write.
target_include_directories(qel_native_tests SYSTEM PRIVATE ${QEL_STB_INCLUDE})
add_dependencies(qel_native_tests qeltool qel-maketim)
# Tests that compare a committed document with what the code generates find it here.
target_compile_definitions(qel_native_tests PRIVATE QEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           QEL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
add_test(NAME native_tests COMMAND qel_native_tests --gtest_output=xml:${CMAKE_BINARY_DIR}/results/native.xml)
set_tests_properties(native_tests PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

if(EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/fuzz/CMakeLists.txt)
  add_subdirectory(fuzz)
endif()

# The recorder of scripts/layout-compare.sh, built here so that it keeps compiling.
add_executable(qel_layout_record ${CMAKE_SOURCE_DIR}/tests/compare/LayoutRecord.cpp)
target_compile_options(qel_layout_record PRIVATE ${QEL_WARNINGS})
target_link_libraries(qel_layout_record PRIVATE qelcore)

# The dialog's generated resource script and control ids match the generator's tables.
add_test(NAME dialog_generated COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_dialog_generated.sh)
# The virtual screen of the scripts is never another server's.
add_test(NAME free_display COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_free_display.sh)

# The East Asian Width table matches the Unicode data it is generated from.
add_test(NAME east_asian_width_generated COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_east_asian_width.sh)
set_tests_properties(east_asian_width_generated PROPERTIES SKIP_RETURN_CODE 77)

# No include climbs out of its layer: the build's check on small trees.
add_test(NAME include_check COMMAND bash ${CMAKE_SOURCE_DIR}/tests/check_includes.sh)
