# The Debian package (scripts/package.sh): CPack's DEB generator over the
# install rules, installed under /usr. Its version is the project version;
# its Depends line is computed from the installed binaries by dpkg-shlibdeps.

set(TRVX_PACKAGE_MAINTAINER "TRVXnml contributors <trvxnml@invalid>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trvxnml)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TRVXnml contributors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "TRV normalisation images to Local Normalization XNML files")
set(CPACK_PACKAGE_DESCRIPTION
  "TRVXnml is a process module for the PixInsight platform that converts the\n\
xnml_*.xisf images written by the TRV normalisation script into XNML 1.0\n\
Local Normalization files. The package holds the module library and\n\
trvxnml, a stand-in host that loads it and runs the conversion from the\n\
command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRVX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
