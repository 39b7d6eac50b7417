# The events readers (iCalendar through libical, and CSV) and the placing of
# their events on a page. Seeds: the event fixtures of the engine's tests,
# good and broken.
ql_fuzz_target(events_fuzz ${CMAKE_CURRENT_LIST_DIR}/events_fuzz.cpp)
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-seeds/events_fuzz.txt
  "${PROJECT_SOURCE_DIR}/calpanel/tests/data/events\n${PROJECT_SOURCE_DIR}/calpanel/tests/errors/events\n")
