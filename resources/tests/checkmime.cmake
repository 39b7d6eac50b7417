# Compiles the MIME package into a scratch MIME database the way a package's
# installation does, and checks that both types came out with their globs.
#   cmake -DUPDATE_MIME_DATABASE=... -DPACKAGE=quillon.xml -DWORK=dir -P checkmime.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/mime/packages")
file(COPY "${PACKAGE}" DESTINATION "${WORK}/mime/packages")
# The scratch folder is named in the search path, or the tool warns that
# nothing would find it.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_DIRS=${WORK}"
    "${UPDATE_MIME_DATABASE}" "${WORK}/mime"
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "update-mime-database failed (${status}): ${errors}")
endif()
file(READ "${WORK}/mime/globs2" globs)
foreach(expected "application/x-quillon-calendar:*.qlf" "application/x-quillon-style:*.qls")
  string(FIND "${globs}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "globs2 lacks ${expected}:\n${globs}")
  endif()
endforeach()
# A glob with the case-sensitive flag would miss CAL.QLF from an old disk.
if(globs MATCHES "cs")
  message(FATAL_ERROR "a glob is case-sensitive:\n${globs}")
endif()
foreach(type x-quillon-calendar x-quillon-style)
  if(NOT EXISTS "${WORK}/mime/application/${type}.xml")
    message(FATAL_ERROR "the database has no entry for application/${type}")
  endif()
endforeach()
