# Compile options shared by every target of our own.
#
# korvane_options carries our warnings, floating-point switches, source include root and the
# sanitizers. Our targets link it PRIVATE and only inside the build tree, so none of it reaches a
# consumer's code: a project that adds Korvane with add_subdirectory or finds the installed package
# compiles its own files with its own flags. What a consumer does get is the usage requirements of
# each library: C++20 and the include roots of its headers.
#
# Floating point: no contraction of multiply-add and never fast-math, so that every
# float computation of a generation gives the same bits on every platform.
#
# Every object is position-independent (CMAKE_POSITION_INDEPENDENT_CODE); -fno-semantic-interposition
# lets the compiler still inline and call our own functions directly, as it does without -fPIC: no
# program replaces them at load time.

add_library(korvane_options INTERFACE)
target_compile_options(korvane_options INTERFACE -Wall -Wextra -ffp-contract=off -fno-fast-math -fno-semantic-interposition
                                                  # GCC 12 reports false -Wrestrict positives inside std::string at -O2.
                                                  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(KORVANE_DEVELOPER)
  target_compile_options(korvane_options INTERFACE -Werror)
endif()
target_include_directories(korvane_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_features(korvane_options INTERFACE cxx_std_20)

if(KORVANE_SANITIZE)
  target_compile_options(korvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=all)
  target_link_options(korvane_options INTERFACE -fsanitize=address,undefined)
endif()

if(KORVANE_THREAD_SANITIZE)
  if(KORVANE_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: choose one of "
                        "KORVANE_SANITIZE and KORVANE_THREAD_SANITIZE")
  endif()
  target_compile_options(korvane_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(korvane_options INTERFACE -fsanitize=thread)
endif()

if(KORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KORVANE_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for libFuzzer in every library; the fuzz targets link the fuzzer itself.
  target_compile_options(korvane_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# korvane_use_options(TARGET): our options for one target of our own, never passed on.
function(korvane_use_options target)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:korvane_options>)
endfunction()

# korvane_library_usage(TARGET [INSTALL_INCLUDE <dir>]): what a user of one of our libraries needs:
# C++20, and the include root of the source tree (in the build tree) or of the installed headers.
function(korvane_library_usage target)
  cmake_parse_arguments(U "" "INSTALL_INCLUDE" "" ${ARGN})
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    set(_scope INTERFACE)
  else()
    set(_scope PUBLIC)
  endif()
  target_compile_features(${target} ${_scope} cxx_std_20)
  if(NOT U_INSTALL_INCLUDE)
    set(U_INSTALL_INCLUDE ${KORVANE_INSTALL_SCENE_INCLUDEDIR})
  endif()
  target_include_directories(${target} ${_scope} $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                                 $<INSTALL_INTERFACE:${U_INSTALL_INCLUDE}>)
endfunction()

# korvane_layer(NAME GLOBS <patterns...> [EXCLUDE <files...>] [DEPS <targets...>] [EXPORT <name>])
# Declares one layer library from the .cpp files matching the patterns, less the excluded ones
# (both relative to the calling folder). A layer without sources yet is an interface library with the same name.
# With EXPORT the library is part of the installed package as korvane::<name> (and has that
# alias in the build tree too).
function(korvane_layer name)
  cmake_parse_arguments(L "" "EXPORT" "GLOBS;EXCLUDE;DEPS" ${ARGN})
  set(_patterns)
  foreach(p IN LISTS L_GLOBS)
    list(APPEND _patterns ${CMAKE_CURRENT_SOURCE_DIR}/${p})
  endforeach()
  file(GLOB _sources CONFIGURE_DEPENDS ${_patterns})
  foreach(f IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM _sources ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    korvane_use_options(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
  korvane_library_usage(${name})
  if(L_EXPORT)
    korvane_export(${name} ${L_EXPORT})
  endif()
endfunction()

# korvane_require_engine_free(TARGET): the configure fails when TARGET links any part of the engine
# layer (a korvane_engine* target), directly or through its dependencies. Checked once every
# folder has been read, so a dependency added after the target was declared is caught as well.
function(korvane_require_engine_free target)
  korvane_forbid_links(${target} "^korvane_engine" "the engine layer")
endfunction()

# korvane_forbid_links(TARGET PATTERN WHAT): the configure fails when TARGET links a target whose
# name matches the regular expression PATTERN, directly or through its dependencies (WHAT names
# them in the message). Checked once every folder has been read, like the engine-free rule.
function(korvane_forbid_links target pattern what)
  # A deferred call reads its arguments when it runs, so they are written into it now.
  cmake_language(EVAL CODE
                 "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _korvane_check_forbidden_links [[${target}]] [[${pattern}]] [[${what}]])")
endfunction()

function(_korvane_check_forbidden_links target pattern what)
  set(_seen "")
  set(_path_${target} ${target})
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    get_target_property(_aliased ${_t} ALIASED_TARGET)
    set(_path ${_path_${_t}})
    if(_aliased)
      set(_t ${_aliased})
    endif()
    if(_t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    if(NOT _t STREQUAL target AND _t MATCHES "${pattern}")
      string(REPLACE ";" " -> " _chain "${_path}")
      message(FATAL_ERROR "${target} must link without ${what}, but reaches it: ${_chain}")
    endif()
    set(_libs)
    foreach(_property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(_value ${_t} ${_property})
      if(_value)
        list(APPEND _libs ${_value})
      endif()
    endforeach()
    foreach(_lib IN LISTS _libs)
      # $<LINK_ONLY:$<BUILD_INTERFACE:x>> and the like name the target x.
      string(REGEX REPLACE "\\$<[A-Za-z_]+:" "" _lib "${_lib}")
      string(REPLACE ">" "" _lib "${_lib}")
      if(TARGET ${_lib} AND NOT DEFINED _path_${_lib})
        set(_path_${_lib} ${_path} ${_lib})
        list(APPEND _todo ${_lib})
      endif()
    endforeach()
  endwhile()
endfunction()

# korvane_require_project_options(TARGET): the configure fails when TARGET, or a library of our own
# that it links, is compiled without korvane_options. Its -ffp-contract=off is what gives the same
# bits on ARM: GCC and Clang fuse multiply-adds there by default, and on x86-64 (no fused
# instructions in the baseline) no native test would notice a target that lost it.
function(korvane_require_project_options target)
  cmake_language(EVAL CODE
                 "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _korvane_check_project_options [[${target}]])")
endfunction()

function(_korvane_check_project_options target)
  set(_seen "")
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    get_target_property(_aliased ${_t} ALIASED_TARGET)
    if(_aliased)
      set(_t ${_aliased})
    endif()
    if(_t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    get_target_property(_type ${_t} TYPE)
    get_target_property(_imported ${_t} IMPORTED)
    get_target_property(_dir ${_t} SOURCE_DIR)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${_dir}" _ours)
    get_target_property(_links ${_t} LINK_LIBRARIES)
    if(NOT _links)
      set(_links "")
    endif()
    if(_ours AND NOT _imported AND NOT _type STREQUAL "INTERFACE_LIBRARY")
      string(REGEX MATCH "(^|;|:)korvane_options(;|>|$)" _has "${_links}")
      if(NOT _has)
        message(FATAL_ERROR "${_t} (linked by ${target}) is compiled without korvane_options; "
                            "call korvane_use_options(${_t})")
      endif()
    endif()
    get_target_property(_interface ${_t} INTERFACE_LINK_LIBRARIES)
    if(_interface)
      list(APPEND _links ${_interface})
    endif()
    foreach(_lib IN LISTS _links)
      string(REGEX REPLACE "\\$<[A-Za-z_]+:" "" _lib "${_lib}")
      string(REPLACE ">" "" _lib "${_lib}")
      if(TARGET ${_lib})
        list(APPEND _todo ${_lib})
      endif()
    endforeach()
  endwhile()
endfunction()

# korvane_export(TARGET NAME): installs the library into the package as korvane::NAME and gives it
# the same alias in the build tree, so in-tree and installed consumers spell it alike.
set_property(GLOBAL PROPERTY KORVANE_EXPORTED_TARGETS "")
function(korvane_export target export_name)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  add_library(korvane::${export_name} ALIAS ${target})
  set_property(GLOBAL APPEND PROPERTY KORVANE_EXPORTED_TARGETS ${target})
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
