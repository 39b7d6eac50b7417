# Installs the build into a scratch folder, as the Debian package's contents
# are made, and checks that everything a desktop needs is there and that no
# test, benchmark or helper program came along.
#   cmake -DBUILD=dir -DWORK=dir -P checkinstall.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/usr"
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
set(expected
  usr/bin/quillon usr/bin/osprel usr/bin/quillon-export
  usr/share/applications/quillon.desktop usr/share/applications/osprel.desktop
  usr/share/osprel/autostart/osprel.desktop
  usr/share/mime/packages/quillon.xml
  usr/share/icons/hicolor/scalable/apps/quillon.svg
  usr/share/icons/hicolor/scalable/apps/osprel.svg
  usr/share/icons/hicolor/48x48/apps/quillon.png
  usr/share/icons/hicolor/48x48/apps/osprel.png
  usr/share/icons/hicolor/scalable/mimetypes/application-x-quillon-calendar.svg
  usr/share/icons/hicolor/scalable/mimetypes/application-x-quillon-style.svg
  usr/share/man/man1/quillon.1.gz usr/share/man/man1/osprel.1.gz
  usr/share/man/man1/quillon-export.1.gz
  usr/share/metainfo/io.github.quillon.quillon.metainfo.xml
  usr/share/metainfo/io.github.quillon.osprel.metainfo.xml
  usr/share/quillon/help/quillon-contents.html usr/share/osprel/help/osprel-contents.html
  usr/share/quillon/icons/activity.icl usr/share/quillon/icons/events.icl
  usr/share/quillon/icons/holiday.icl usr/share/quillon/icons/misc1.icl
  usr/share/quillon/icons/misc2.icl)
foreach(path ${expected})
  if(NOT EXISTS "${WORK}/${path}")
    message(FATAL_ERROR "not installed: /${path}")
  endif()
endforeach()
file(GLOB programs RELATIVE "${WORK}" "${WORK}/usr/bin/*")
list(SORT programs)
if(NOT programs STREQUAL "usr/bin/osprel;usr/bin/quillon;usr/bin/quillon-export")
  message(FATAL_ERROR "installed programs other than the three: ${programs}")
endif()
file(GLOB_RECURSE everything RELATIVE "${WORK}" "${WORK}/*")
foreach(path ${everything})
  if(path MATCHES "(_test|_bench|_helper|writeicons|fuzz|gtest|benchmark)")
    message(FATAL_ERROR "a test or build helper was installed: /${path}")
  endif()
endforeach()
