# The icon-file reader: any bytes as an .ico, NE or PE file. Seeds: the
# shipped libraries and the broken files the icon tests keep.
ql_fuzz_target(iconfile_fuzz ${CMAKE_CURRENT_LIST_DIR}/iconfile_fuzz.cpp)
file(GLOB ql_shipped_icon_libraries ${PROJECT_SOURCE_DIR}/resources/icons/*.icl)
file(COPY ${ql_shipped_icon_libraries} DESTINATION ${CMAKE_BINARY_DIR}/fuzz-seeds/iconfile_fuzz)
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-seeds/iconfile_fuzz.txt
  "${CMAKE_BINARY_DIR}/fuzz-seeds/iconfile_fuzz\n${PROJECT_SOURCE_DIR}/calpanel/tests/errors/icons\n")
