# What `cmake --install` puts where, relative to the prefix (GNUInstallDirs):
#
#   bin/trvxnml                                  the command-line host
#   bin/trvxnml-panel                            the panel host (Qt), started by
#                                                `trvxnml panel` from beside it
#   lib/trvxnml/TRVXnml-pxm.so                   the module, found by trvxnml
#                                                relative to itself
#   share/man/man1/trvxnml.1.gz                  the manual page
#   share/bash-completion/completions/trvxnml    bash completion
#   share/applications/trvxnml.desktop           desktop entry: `trvxnml panel`
#   share/icons/hicolor/scalable/apps/trvxnml.svg  its icon, the process icon
#
# Nothing installed refers to the build tree or to the prefix: the installed
# tree works wherever it is moved. A new program or data file adds its
# install() here; scripts/check-install.sh checks the staged result.

install(TARGETS trvxnml trvxnml-panel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A library loaded with dlopen, not linked: not executable (Debian policy).
install(TARGETS TRVXnml-pxm
  LIBRARY DESTINATION ${TRVX_INSTALL_MODULE_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The manual page carries the version; installed compressed, as Debian does.
set(TRVX_MANUAL ${CMAKE_BINARY_DIR}/dist/trvxnml.1)
configure_file(${CMAKE_SOURCE_DIR}/dist/trvxnml.1.in ${TRVX_MANUAL} @ONLY)
add_custom_command(OUTPUT ${TRVX_MANUAL}.gz
  COMMAND gzip -9nc ${TRVX_MANUAL} > ${TRVX_MANUAL}.gz
  DEPENDS ${TRVX_MANUAL}
  COMMENT "Compressing the manual page")
add_custom_target(trvxnml_manual ALL DEPENDS ${TRVX_MANUAL}.gz)
install(FILES ${TRVX_MANUAL}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(TRVX_INSTALL_COMPLETIONS_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/dist/trvxnml.bash-completion
  DESTINATION ${TRVX_INSTALL_COMPLETIONS_DIR} RENAME trvxnml)

# The desktop entry opens the panel; its icon is the process's own.
install(FILES ${CMAKE_SOURCE_DIR}/dist/trvxnml.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/hostapp/panel/resources/module_icons/TRVXnml.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME trvxnml.svg)
