# The names, addresses and licence of this build, in one place for the About
# window, the metainfo, the copyright file and the Debian package. An address
# left empty is left out wherever it would appear: a package that points at a
# made-up web page or mailbox misleads everyone who follows it.

# Build folders made while the defaults were placeholders still hold them in
# their cache; they must not reach a package.
foreach(setting KORVID_AUTHOR_NAME KORVID_AUTHOR_EMAIL KORVID_COPYRIGHT KORVID_APP_URL
                KORVID_MIROLTA_URL KORVID_SCREENSHOT_URL KORVID_LICENSE)
  if(DEFINED CACHE{${setting}} AND "$CACHE{${setting}}" MATCHES
                                   "example\\.(org|com|net)|Example Author|LicenseRef-")
    message(STATUS "${setting}: dropping the placeholder \"$CACHE{${setting}}\"")
    unset(${setting} CACHE)
  endif()
endforeach()

set(KORVID_APP_ID "org.example.korvid" CACHE STRING
  "The AppStream component id, in reverse-DNS form")
set(KORVID_AUTHOR_NAME "The Tarvo ID3 Tag Editor authors" CACHE STRING
  "The maker's name, as the metainfo's developer and the copyright holder")
set(KORVID_AUTHOR_EMAIL "" CACHE STRING
  "The maker's e-mail address (About window, copyright file); empty: none is shown")
set(KORVID_COPYRIGHT "Copyright © 2026 The Tarvo ID3 Tag Editor authors" CACHE STRING
  "The copyright line in the About window and the copyright file")
set(KORVID_APP_URL "" CACHE STRING
  "The product's web page (About window, metainfo, package Homepage); empty: none")
set(KORVID_MIROLTA_URL "" CACHE STRING
  "The web page of the Mirolta analysis library, linked from the About window; empty: none")
set(KORVID_SCREENSHOT_URL "" CACHE STRING
  "The address of the screenshot that software centres show; empty: none")
# The licence is the program's own, not a choice of the build: the copyright
# file's text and COPYING at the top of the tree say the same.
set(KORVID_LICENSE "GPL-3.0-or-later")

# Who made the package: Debian's packaging tools take the builder from
# DEBFULLNAME and DEBEMAIL, and so does this build. The Maintainer field
# must hold an address; without one given, it is one under the reserved
# top-level domain .invalid, which can never reach anyone by mistake.
if(NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  if("$ENV{DEBFULLNAME}" STREQUAL "")
    set(maintainer "${KORVID_AUTHOR_NAME} <$ENV{DEBEMAIL}>")
  endif()
elseif(NOT KORVID_AUTHOR_EMAIL STREQUAL "")
  set(maintainer "${KORVID_AUTHOR_NAME} <${KORVID_AUTHOR_EMAIL}>")
else()
  set(maintainer "${KORVID_AUTHOR_NAME} <maintainer@korvid.invalid>")
endif()
set(KORVID_MAINTAINER "${maintainer}" CACHE STRING
  "The package's maintainer, as \"Name <address>\"")
