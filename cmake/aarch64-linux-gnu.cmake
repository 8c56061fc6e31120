# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu and
# libc6-dev-arm64-cross); the programs run under qemu-aarch64 (qemu-user), which CTest and
# gtest_discover_tests put in front of every test program of the tree.
#
# scripts/cross_check.sh configures a tree with it that builds only the library, the tool and the
# reproducibility checks (KORVANE_BUILD_PLATFORM_CHECKS; no game, no desktop backend, no workbench).
#
# Only the header-only libraries come from the build machine (nlohmann-json, CLI11, stb, tinygltf):
# their headers are the same on every architecture. The build machine's /usr/include itself is
# never searched (its C library headers are amd64's), so the headers are linked one by one into a
# folder of the build tree, with the CMake package files of the two that have them; a library
# that exists only as amd64 binaries (SDL2, GoogleTest's, cpp-httplib) cannot be used.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(KORVANE_CROSS_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${KORVANE_CROSS_SYSROOT})

set(_host_headers ${CMAKE_BINARY_DIR}/host-header-libraries)
if(NOT CMAKE_IN_TRY_COMPILE)
  file(MAKE_DIRECTORY ${_host_headers}/usr/include ${_host_headers}/usr/share/cmake)
  foreach(_entry nlohmann CLI stb tiny_gltf.h)
    if(EXISTS /usr/include/${_entry} AND NOT EXISTS ${_host_headers}/usr/include/${_entry})
      file(CREATE_LINK /usr/include/${_entry} ${_host_headers}/usr/include/${_entry} SYMBOLIC)
    endif()
  endforeach()
  foreach(_package nlohmann_json CLI11)
    if(EXISTS /usr/share/cmake/${_package} AND NOT EXISTS ${_host_headers}/usr/share/cmake/${_package})
      file(CREATE_LINK /usr/share/cmake/${_package} ${_host_headers}/usr/share/cmake/${_package} SYMBOLIC)
    endif()
  endforeach()
endif()

set(CMAKE_FIND_ROOT_PATH ${KORVANE_CROSS_SYSROOT} ${_host_headers})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
