# Runs after installation: refreshes the MIME and desktop databases of the
# installed tree, so the .hash type and the menu entry show at once. Skipped for
# staged installs (DESTDIR), where the packaging system does it.
if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
include(GNUInstallDirs)
set(data "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}")
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
  execute_process(COMMAND "${UPDATE_MIME}" "${data}/mime")
endif()
find_program(UPDATE_DESKTOP update-desktop-database)
if(UPDATE_DESKTOP)
  execute_process(COMMAND "${UPDATE_DESKTOP}" "${data}/applications")
endif()
