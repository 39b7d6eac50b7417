# The picture decoders of the RTF reader (DIB, RLE, DDB, metafile), fed
# directly. Seeds: hand-made pictures and the kept findings, each led by the
# byte that picks its decoder.
ql_fuzz_target(picture_fuzz ${CMAKE_CURRENT_LIST_DIR}/picture_fuzz.cpp)
target_include_directories(picture_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/calpanel/tests/support)
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-seeds/picture_fuzz.txt
  "${CMAKE_CURRENT_LIST_DIR}/seeds/pictures\n${PROJECT_SOURCE_DIR}/calpanel/tests/errors/pictures\n")
