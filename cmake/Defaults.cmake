# Settings every target of the project shares.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

add_library(grimfield_defaults INTERFACE)
target_compile_options(grimfield_defaults INTERFACE -Wall -Wextra)
# GCC 12 reports -Wrestrict inside libstdc++'s std::string at -O2 and above
# (GCC bug 105329), never in our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(grimfield_defaults INTERFACE -Wno-restrict)
endif()
if(GRIMFIELD_WERROR)
  target_compile_options(grimfield_defaults INTERFACE -Werror)
endif()
if(GRIMFIELD_SANITIZE)
  target_compile_options(grimfield_defaults INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(grimfield_defaults INTERFACE -fsanitize=address,undefined)
endif()

# grimfield_test(name SOURCES... DEPS ...): one test binary, run by ctest.
function(grimfield_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE grimfield_defaults ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${GRIMFIELD_INCLUDE_ROOT}/tests)
  target_compile_definitions(${name} PRIVATE GRIMFIELD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "GRIMFIELD_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# grimfield_bench(name SOURCES... DEPS ...): one Google Benchmark program.
function(grimfield_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE grimfield_defaults ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${GRIMFIELD_INCLUDE_ROOT}/tests)
endfunction()
