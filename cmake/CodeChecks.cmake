# Checks of the code base itself. The library levels are checked when the
# project is configured; the rest run as tests with everything else.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
ql_check_layers()

if(NOT BUILD_TESTING)
  return()
endif()

# No symbol defined in two of the project's libraries.
set(_ql_libraries ql_base calpanel services pagewidgets exporter_core tray designer properties
                  quillon_wiring)
set(_ql_library_files)
foreach(lib IN LISTS _ql_libraries)
  list(APPEND _ql_library_files $<TARGET_FILE:${lib}>)
endforeach()
add_test(NAME structure.one_definition
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-symbols.sh ${_ql_library_files})

# Every C++ file laid out as .clang-format says.
find_program(QL_CLANG_FORMAT NAMES clang-format clang-format-14)
if(QL_CLANG_FORMAT)
  add_test(NAME structure.clang_format COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-format.sh)
  set_tests_properties(structure.clang_format PROPERTIES
                       ENVIRONMENT "CLANG_FORMAT=${QL_CLANG_FORMAT}")
endif()

# clang-tidy's checks on the sources the last commit changed.
find_program(QL_CLANG_TIDY NAMES clang-tidy clang-tidy-14)
if(QL_CLANG_TIDY AND CMAKE_EXPORT_COMPILE_COMMANDS)
  add_test(NAME structure.clang_tidy_changed
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/tidy-changed.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(structure.clang_tidy_changed PROPERTIES
                       ENVIRONMENT "CLANG_TIDY=${QL_CLANG_TIDY}"
                       SKIP_RETURN_CODE 77 TIMEOUT 1800 RUN_SERIAL TRUE)
endif()
