# Calendar files and style sheets: one source, one target per reader.
# Seeds: the committed documents and files with the extended settings
# (papers, week numbers, a record of a later version).
ql_fuzz_target(calendarfile_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/documents_fuzz.cpp)
ql_fuzz_target(stylesheet_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/documents_fuzz.cpp)
target_compile_definitions(stylesheet_fuzz PRIVATE QL_FUZZ_STYLE_SHEET)
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-seeds/calendarfile_fuzz.txt "${PROJECT_SOURCE_DIR}/calpanel/tests/data/documents\n${CMAKE_CURRENT_LIST_DIR}/seeds/documents\n")
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-seeds/stylesheet_fuzz.txt "${PROJECT_SOURCE_DIR}/calpanel/tests/data/documents\n${CMAKE_CURRENT_LIST_DIR}/seeds/documents\n")
# A whole calendar file, all 42 cells, printed to a PDF writer at 600 dpi.
ql_fuzz_target(calendarprint_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/printing_fuzz.cpp)
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-seeds/calendarprint_fuzz.txt "${PROJECT_SOURCE_DIR}/calpanel/tests/data/documents\n${CMAKE_CURRENT_LIST_DIR}/seeds/documents\n")
