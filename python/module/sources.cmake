# The extension module's sources and the package's Python files, shared by the project's build
# (python/CMakeLists.txt) and the wheel's (python/wheel/CMakeLists.txt).
set(KORVANE_PYTHON_MODULE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/module.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error_bindings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/piece_enums.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_bindings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dungeon_handle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dungeon_bindings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/generator_bindings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/batch_bindings.cpp)
set(KORVANE_PYTHON_PACKAGE_FILES __init__.py batch.py dask.py)
