# The settings file (IniFile): reads and rewrites of any bytes. Seeds: the
# settings files the services' tests keep.
ql_fuzz_target(settings_fuzz ${CMAKE_CURRENT_LIST_DIR}/settings_fuzz.cpp)
target_link_libraries(settings_fuzz PRIVATE services)
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-seeds/settings_fuzz.txt
  "${PROJECT_SOURCE_DIR}/services/tests/data\n${PROJECT_SOURCE_DIR}/services/tests/errors\n")
