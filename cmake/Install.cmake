# What `cmake --install` puts where, relative to the prefix (GNUInstallDirs):
#
#   bin/trvxnml                                  the command-line host
#   bin/trvxnml-panel                            the panel host (Qt), started by
#                                                `trvxnml panel` from beside it
#   bin/trvxnml-view                             pictures of XNML files (Qt),
#                                                started by `trvxnml view`
#   lib/trvxnml/TRVXnml-pxm.so                   the module, found by trvxnml
#                                                relative to itself
#   share/man/man1/trvxnml.1.gz                  the manual page
#   share/man/man1/trvxnml-panel.1.gz            the panel's, from docs/panel-scripts.md
#   share/man/man1/trvxnml-view.1.gz             a link to trvxnml.1.gz, whose
#                                                "Pictures" describe trvxnml-view
#   share/bash-completion/completions/trvxnml    bash completion
#   share/applications/trvxnml.desktop           desktop entry: `PREFIX/bin/trvxnml panel`
#   share/icons/hicolor/scalable/apps/trvxnml.svg  its icon, the process icon
#   share/trvxnml/TRVXnml.html                   the process's documentation, which
#                                                the panel's Documentation button shows
#   share/doc/trvxnml/                           README.md, docs/, copyright, changelog.gz
#
# Nothing installed refers to the build tree, and only the desktop entry to
# the prefix: the programs work wherever the installed tree is moved. A new
# program or data file adds its install() here; scripts/check-install.sh
# checks the staged result.

install(TARGETS trvxnml trvxnml-panel trvxnml-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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

# The panel's page is the Markdown page docs/panel-scripts.md, turned into a
# manual page by go-md2man: one text for both. Only this target needs the
# tool, so a build of trvxnml alone configures without it.
find_program(TRVX_GO_MD2MAN go-md2man)
set(TRVX_PANEL_MANUAL ${CMAKE_BINARY_DIR}/dist/trvxnml-panel.1)
add_custom_command(OUTPUT ${TRVX_PANEL_MANUAL}.gz
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/docs/panel-scripts.md
          -DOUTPUT=${TRVX_PANEL_MANUAL} -DNAME=TRVXNML-PANEL -DSECTION=1
          -DDATE=${TRVX_RELEASE_DATE} -DVERSION=${PROJECT_VERSION} -DGO_MD2MAN=${TRVX_GO_MD2MAN}
          -P ${CMAKE_SOURCE_DIR}/cmake/MarkdownManual.cmake
  COMMAND gzip -9nc ${TRVX_PANEL_MANUAL} > ${TRVX_PANEL_MANUAL}.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/panel-scripts.md ${CMAKE_SOURCE_DIR}/cmake/MarkdownManual.cmake
  COMMENT "Making the panel's manual page from docs/panel-scripts.md")
add_custom_target(trvxnml_manual ALL DEPENDS ${TRVX_MANUAL}.gz ${TRVX_PANEL_MANUAL}.gz)
# trvxnml-view is what `trvxnml view` starts; its options are that command's,
# so its page is trvxnml(1), as Debian links a page that documents two programs.
file(CREATE_LINK trvxnml.1.gz ${CMAKE_BINARY_DIR}/dist/trvxnml-view.1.gz SYMBOLIC)
install(FILES ${TRVX_MANUAL}.gz ${TRVX_PANEL_MANUAL}.gz ${CMAKE_BINARY_DIR}/dist/trvxnml-view.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(TRVX_INSTALL_COMPLETIONS_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/dist/trvxnml.bash-completion
  DESTINATION ${TRVX_INSTALL_COMPLETIONS_DIR} RENAME trvxnml)

# The desktop entry opens the panel through trvxnml's installed path, known
# only when installing (cmake --install --prefix, CPack's /usr); its icon is
# the process's own.
install(CODE "
  set(TRVX_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/dist/trvxnml.desktop.in\")
  set(TRVX_DESKTOP_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TRVX_DESKTOP_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(TRVX_DESKTOP_STAGED \"${CMAKE_BINARY_DIR}/dist/trvxnml.desktop\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
# Program data, not share/doc: a system that leaves documentation out of
# packages (path-exclude) still has the page the panel shows.
install(FILES ${CMAKE_SOURCE_DIR}/docs/TRVXnml.html DESTINATION ${TRVX_INSTALL_DATA_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/hostapp/panel/resources/module_icons/TRVXnml.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME trvxnml.svg)

# The documentation: this README and docs/ keep their layout, so that their
# links hold; the copyright file and the changelog as Debian has them.
set(TRVX_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/trvxnml)
set(TRVX_CHANGELOG ${CMAKE_BINARY_DIR}/dist/changelog.gz)
add_custom_command(OUTPUT ${TRVX_CHANGELOG}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/dist/changelog > ${TRVX_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog
  COMMENT "Compressing the changelog")
add_custom_target(trvxnml_changelog ALL DEPENDS ${TRVX_CHANGELOG})
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/dist/copyright ${TRVX_CHANGELOG}
  DESTINATION ${TRVX_INSTALL_DOC_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${TRVX_INSTALL_DOC_DIR}/docs
  FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
