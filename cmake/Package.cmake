# The Debian package (scripts/package.sh): CPack's DEB generator over the
# install rules, installed under /usr. Its version is the project version;
# its Depends line is computed from the built binaries by dpkg-shlibdeps
# (cmake/PackageDepends.cmake), plus what the panel loads without linking it.

set(TRVX_DEFAULT_PACKAGE_MAINTAINER "TRVXnml maintainers <maintainers@trvxnml.invalid>")
set(TRVX_PACKAGE_MAINTAINER "${TRVX_DEFAULT_PACKAGE_MAINTAINER}"
  CACHE STRING "Maintainer field of the Debian package")
# Build trees configured before keep the old default, which lintian refuses
# (its mail host has no domain); move them to the current one.
if(TRVX_PACKAGE_MAINTAINER STREQUAL "TRVXnml contributors <trvxnml@invalid>")
  set_property(CACHE TRVX_PACKAGE_MAINTAINER PROPERTY VALUE "${TRVX_DEFAULT_PACKAGE_MAINTAINER}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trvxnml)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TRVXnml contributors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "TRV normalisation images to Local Normalization XNML files")
set(CPACK_PACKAGE_DESCRIPTION
  "TRVXnml is a process module for the PixInsight platform that converts the\n\
xnml_*.xisf images written by the TRV normalisation script into XNML 1.0\n\
Local Normalization files. The package holds the module library;\n\
trvxnml, a stand-in host that loads it and runs the conversion from the\n\
command line; trvxnml-panel, which shows the module's interface panel; and\n\
trvxnml-view, which draws pictures of XNML files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRVX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS bash-completion)
# The panel draws the module's SVG icon through Qt's SVG plugin and sets its
# text in DejaVu Sans, as the view does; neither is linked, so
# dpkg-shlibdeps cannot see them.
set(TRVX_PACKAGE_RUNTIME_DEPENDS "fonts-dejavu-core, libqt6svg6")
# CPack's own dpkg-shlibdeps step would also give the package maintainer
# scripts that run ldconfig, for any library under /usr/lib, the private
# module included; the Depends line is computed at package time instead.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake CONTENT "\
set(TRVX_PACKAGE_BINARIES \"$<TARGET_FILE:trvxnml>;$<TARGET_FILE:trvxnml-panel>;\
$<TARGET_FILE:trvxnml-view>;$<TARGET_FILE:TRVXnml-pxm>\")
set(TRVX_PACKAGE_RUNTIME_DEPENDS \"${TRVX_PACKAGE_RUNTIME_DEPENDS}\")
set(TRVX_PACKAGE_WORK_DIR \"${CMAKE_BINARY_DIR}/CMakeFiles/package-depends\")
include(\"${CMAKE_SOURCE_DIR}/cmake/PackageDepends.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)

include(CPack)
