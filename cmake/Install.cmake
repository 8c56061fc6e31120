# The installed package: the libraries as korvane::<name> (korvane::core, the engine-free public
# API, and korvane::scene, the scene-building layers beneath it), the public headers korvane/*.h,
# the scene layers' headers for korvane::scene users, the korvane tool, KorvaneConfig.cmake with
# its version file, and korvane.pc for pkg-config.

include(CMakePackageConfigHelpers)

set(KORVANE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Korvane)
get_property(_exported GLOBAL PROPERTY KORVANE_EXPORTED_TARGETS)

install(TARGETS ${_exported} EXPORT KorvaneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT KorvaneTargets NAMESPACE korvane:: DESTINATION ${KORVANE_INSTALL_CMAKEDIR})

if(EXISTS ${PROJECT_SOURCE_DIR}/include/korvane)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/korvane DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()
foreach(_layer base engine model generation interpretation pipeline physical components)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${_layer} DESTINATION ${KORVANE_INSTALL_SCENE_INCLUDEDIR}
          FILES_MATCHING PATTERN "*.h" PATTERN "desktop" EXCLUDE)
endforeach()

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KorvaneConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/KorvaneConfig.cmake INSTALL_DESTINATION ${KORVANE_INSTALL_CMAKEDIR})
# Before 1.0 a minor version may change the API, so only the same minor version is compatible.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KorvaneConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KorvaneConfig.cmake ${PROJECT_BINARY_DIR}/KorvaneConfigVersion.cmake
        DESTINATION ${KORVANE_INSTALL_CMAKEDIR})

# pkg-config: libkorvane.so alone, or the static libraries in link order, users first. No -std:
# the public headers compile as C++17 and as C++20.
if(BUILD_SHARED_LIBS)
  set(KORVANE_PC_LIBS " -lkorvane")
  set(KORVANE_PC_REQUIRES "Requires.private: nlohmann_json")
else()
  set(KORVANE_PC_LIBS "")
  foreach(_target IN ITEMS korvane_core korvane_tool korvane_batch korvane_settings korvane_writers korvane_metrics korvane_components korvane_physical korvane_pipeline
                           korvane_interpretation korvane_generation korvane_model korvane_engine_gltf korvane_engine korvane_log)
    if(TARGET ${_target})
      get_target_property(_name ${_target} OUTPUT_NAME)
      if(NOT _name)
        set(_name ${_target})
      endif()
      string(APPEND KORVANE_PC_LIBS " -l${_name}")
    endif()
  endforeach()
  set(KORVANE_PC_REQUIRES "Requires: nlohmann_json")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/korvane.pc.in ${PROJECT_BINARY_DIR}/korvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/korvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
