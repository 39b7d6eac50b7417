# More seeds for the RTF target (added to the list rtf.cmake writes): RTF as
# word processors write it and hand-made pictures of every kind the reader
# decodes (a DIB with a 41-byte bitfields header, RLE8 and RLE4, a metafile
# of two stretch-DIB records, a device-dependent bitmap).
file(APPEND ${CMAKE_BINARY_DIR}/fuzz-seeds/rtf_fuzz.txt "${CMAKE_CURRENT_LIST_DIR}/seeds/rtf\n")
