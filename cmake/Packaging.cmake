# Installing like a Linux program: the man page and the licence texts beside the program and the
# delivered league files (installed by tools/), and a Debian package through CPack.
include(GNUInstallDirs)

# The package's maintainer, "Name <address>": by Debian's convention from DEBFULLNAME and DEBEMAIL
# when they are set at the first configuration, else the project's maintainers, as its history
# names them; ZORVALE_MAINTAINER sets another.
if(NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if("$ENV{DEBFULLNAME}" STREQUAL "")
    set(zorvale_maintainer "Zorvale developers <$ENV{DEBEMAIL}>")
  else()
    set(zorvale_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  endif()
else()
  set(zorvale_maintainer "Zorvale maintainers <maintainers@users.noreply.c-seed-e2606de6.example>")
endif()
set(ZORVALE_MAINTAINER "${zorvale_maintainer}" CACHE STRING "Maintainer of the Debian package: Name <address>")

configure_file(${CMAKE_SOURCE_DIR}/docs/zorvale.1 ${CMAKE_BINARY_DIR}/man/zorvale.1 @ONLY)
set(zorvale_man ${CMAKE_BINARY_DIR}/man/zorvale.1.gz)
add_custom_command(
  OUTPUT ${zorvale_man}
  COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/man/zorvale.1
  DEPENDS ${CMAKE_BINARY_DIR}/man/zorvale.1
  COMMENT "Compressing the man page"
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${zorvale_man})

# The changelog a native Debian package carries (changelog.gz beside the copyright file).
configure_file(${CMAKE_SOURCE_DIR}/docs/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
set(zorvale_changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${zorvale_changelog}
  COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${zorvale_changelog})

install(FILES ${zorvale_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/docs/copyright ${zorvale_changelog}
  ${CMAKE_BINARY_DIR}/share/zorvale/HERSHEY.TXT DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZORVALE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "commissioner's program for a fantasy football league")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "League set-up, the NFL player list, draft night, weekly line-ups, trades,\nwaivers and injured reserve, importing and scoring each week's plays,\nreports and a standings graph, in one full-screen terminal program.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the printed pages embed, and the CUPS library, which is loaded when printing first
# needs it (so the library scan does not see it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcups2")
# A CUPS scheduler to print to; without one, jobs go to PDF files.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
