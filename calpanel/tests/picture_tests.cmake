# The picture decoders fed the kept findings of their fuzz target directly.
ql_add_test(calpanel_pictures_test pictures_test.cpp)
target_include_directories(calpanel_pictures_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_compile_definitions(calpanel_pictures_test PRIVATE
  QL_PICTURE_ERRORS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/errors/pictures")
