# What `cmake --install` puts where, relative to the prefix (GNUInstallDirs):
#
#   bin/trvxnml                                  the command-line host
#   lib/trvxnml/TRVXnml-pxm.so                   the module, found by trvxnml
#                                                relative to itself
#   share/man/man1/trvxnml.1.gz                  the manual page
#   share/bash-completion/completions/trvxnml    bash completion
#
# Nothing installed refers to the build tree or to the prefix: the installed
# tree works wherever it is moved. A new program or data file adds its
# install() here; scripts/check-install.sh checks the staged result.

install(TARGETS trvxnml RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
