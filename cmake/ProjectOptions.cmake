# Compile options shared by every target of our own.
#
# Floating point: no contraction of multiply-add and never fast-math, so that every
# float computation of a generation gives the same bits on every platform.

add_library(korvane_options INTERFACE)
target_compile_options(korvane_options INTERFACE -Wall -Wextra -Werror -ffp-contract=off -fno-fast-math
                                                  # GCC 12 reports false -Wrestrict positives inside std::string at -O2.
                                                  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
target_include_directories(korvane_options INTERFACE ${PROJECT_SOURCE_DIR})

if(KORVANE_SANITIZE)
  target_compile_options(korvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=all)
  target_link_options(korvane_options INTERFACE -fsanitize=address,undefined)
endif()

if(KORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KORVANE_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for libFuzzer in every library; the fuzz targets link the fuzzer itself.
  target_compile_options(korvane_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# korvane_layer(NAME GLOBS <patterns...> [DEPS <targets...>])
# Declares one layer library from the .cpp files matching the patterns (relative to the
# calling folder). A layer without sources yet is an interface library with the same name.
function(korvane_layer name)
  cmake_parse_arguments(L "" "" "GLOBS;DEPS" ${ARGN})
  set(_patterns)
  foreach(p IN LISTS L_GLOBS)
    list(APPEND _patterns ${CMAKE_CURRENT_SOURCE_DIR}/${p})
  endforeach()
  file(GLOB _sources CONFIGURE_DEPENDS ${_patterns})
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_link_libraries(${name} PUBLIC korvane_options ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE korvane_options ${L_DEPS})
  endif()
endfunction()

# korvane_test(NAME GLOBS <patterns...> DEPS <targets...>)
# One GoogleTest executable per layer; each test case is registered with CTest.
function(korvane_test name)
  cmake_parse_arguments(T "" "" "GLOBS;DEPS" ${ARGN})
  set(_patterns)
  foreach(p IN LISTS T_GLOBS)
    list(APPEND _patterns ${CMAKE_CURRENT_SOURCE_DIR}/${p})
  endforeach()
  file(GLOB _sources CONFIGURE_DEPENDS ${_patterns})
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE korvane_options ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KORVANE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
