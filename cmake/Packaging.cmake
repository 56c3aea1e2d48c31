# Installing like a Linux program: the man page and the licence texts beside the program and the
# delivered league files (installed by tools/), and a Debian package through CPack.
include(GNUInstallDirs)

configure_file(${CMAKE_SOURCE_DIR}/docs/zorvale.1 ${CMAKE_BINARY_DIR}/man/zorvale.1 @ONLY)
set(zorvale_man ${CMAKE_BINARY_DIR}/man/zorvale.1.gz)
add_custom_command(
  OUTPUT ${zorvale_man}
  COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/man/zorvale.1
  DEPENDS ${CMAKE_BINARY_DIR}/man/zorvale.1
  COMMENT "Compressing the man page"
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${zorvale_man})

install(FILES ${zorvale_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/docs/copyright ${CMAKE_BINARY_DIR}/share/zorvale/HERSHEY.TXT
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zorvale developers <zorvale@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "commissioner's program for a fantasy football league")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "League set-up, the NFL player list, draft night, weekly line-ups, trades,\nwaivers and injured reserve, importing and scoring each week's plays,\nreports and a standings graph, in one full-screen terminal program.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The CUPS library is loaded when printing first needs it, so the library scan does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2")
# lp hands print jobs to CUPS; without it jobs can still go to PDF files.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
