# The Debian package: `cpack -G DEB` in the build folder makes
# quillon_<version>_<arch>.deb from the install rules, which hold the three
# programs and their data (icon libraries, help, MIME package, desktop
# entries, icons, manual pages, metainfo) and no tests or benchmarks.
#
# The shared-library dependencies (the Qt 6 runtime libraries, the C++
# runtime) are read from the programs by dpkg-shlibdeps; the rest is named
# here. The MIME database, the desktop entries' cache and the icon cache are
# refreshed by the triggers of shared-mime-info, desktop-file-utils and
# hicolor-icon-theme, so the package needs no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillon developers")
set(CPACK_PACKAGE_CONTACT "The Quillon developers <quillon-devel@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calendar page designer and tray month calendar")
# CPack puts the summary first and indents the rest; an empty line becomes
# the paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "quillon designs calendar pages in 22 layouts (month grids, mini calendars,
week and day planners) with rich text and icons in the day cells, saves them
as calendar files and style sheets, prints them and exports PDF and bitmaps.
quillon-export draws the same pages from the command line.

osprel is a month calendar in the system tray with a note for every date.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The page fonts default to the Liberation faces; the MIME package and the
# icons need their databases' owners present to be picked up.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, shared-mime-info, hicolor-icon-theme")
# Help pages and links open in the user's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# Installed programs carry no debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
