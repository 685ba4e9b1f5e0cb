# The Debian package of both programs, made from this build folder:
#   cmake --build build --target package
# leaves korvid_<version>_<architecture>.deb in the build folder. What goes
# into it are the install rules of the tree; its dependencies are read from
# the executables by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvid)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${KORVID_AUTHOR_NAME}")
set(CPACK_PACKAGE_CONTACT "${KORVID_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop editor for the ID3v1 tags of MP3 files")
# The control file keeps the lines as they are here: at most 79 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
Tarvo ID3 Tag Editor (korvid) browses folders and shows, for the MP3 file
picked, the facts of its first MPEG frame and of the file together with its
ID3 version 1 tag. The tag can be edited, saved, removed and its edits
undone; the window is also a small file manager.

The command-line tool mirolta does the same work on many files at once: it
prints what files hold, as rows, JSON or a macro template, and sets or
removes their ID3v1 tags.]])
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# No web page is named unless the build gives one (BuildSettings.cmake).
if(NOT KORVID_APP_URL STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KORVID_APP_URL}")
endif()
# The window runs natively on a Wayland desktop only with Qt's Wayland
# plugin; without it Qt falls back to X11 through XWayland. The standard
# dialogs' buttons read in the user's language with Qt's own translations;
# without them they stay English beside the translated window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian ships stripped executables; the symbols stay in the build folder.
set(CPACK_STRIP_FILES ON)
# The same modes whatever umask the build runs under.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
