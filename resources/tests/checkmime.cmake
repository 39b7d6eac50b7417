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

# What a file manager is told: xdg-mime, looking only at the scratch database
# (and no desktop's own tool), names the types of files in any case.
#   -DXDG_MIME=... adds this check.
if(XDG_MIME)
  set(probe "${WORK}/probe")
  file(MAKE_DIRECTORY "${probe}")
  foreach(case "CAL.QLF=application/x-quillon-calendar" "dec 2026.qlf=application/x-quillon-calendar"
               "Style.QLS=application/x-quillon-style" "style.qls=application/x-quillon-style")
    string(REPLACE "=" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 expected)
    file(WRITE "${probe}/${name}" "not empty")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=XDG_CURRENT_DESKTOP
        --unset=DESKTOP_SESSION --unset=KDE_FULL_SESSION --unset=GNOME_DESKTOP_SESSION_ID
        "XDG_DATA_DIRS=${WORK}" "XDG_DATA_HOME=${WORK}/home"
        "${XDG_MIME}" query filetype "${probe}/${name}"
      RESULT_VARIABLE status OUTPUT_VARIABLE type ERROR_VARIABLE errors
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT type STREQUAL expected)
      message(FATAL_ERROR "xdg-mime calls ${name} '${type}', not ${expected} (${status}): ${errors}")
    endif()
  endforeach()
endif()
