# The tray calendar's note reader and writer. Seeds: hand-made notes in
# Windows-1252, UTF-8 with and without its mark, and mixed line breaks.
ql_fuzz_target(notes_fuzz ${CMAKE_CURRENT_LIST_DIR}/notes_fuzz.cpp)
target_link_libraries(notes_fuzz PRIVATE tray)
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-seeds/notes_fuzz.txt "${CMAKE_CURRENT_LIST_DIR}/seeds/notes\n")
