# Included by cpack (CPACK_PROJECT_CONFIG_FILE): sets the Debian package's
# Depends line to what dpkg-shlibdeps finds the built programs and module
# linked against, with minimum versions, plus TRVX_PACKAGE_RUNTIME_DEPENDS.
# Given: TRVX_PACKAGE_BINARIES, TRVX_PACKAGE_RUNTIME_DEPENDS,
# TRVX_PACKAGE_WORK_DIR.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(TRVX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT TRVX_DPKG_SHLIBDEPS)
  message(FATAL_ERROR
    "dpkg-shlibdeps is missing (package dpkg-dev): bash scripts/deps.sh installs it")
endif()
# dpkg-shlibdeps reads debian/control below its working directory.
file(REMOVE_RECURSE "${TRVX_PACKAGE_WORK_DIR}")
file(WRITE "${TRVX_PACKAGE_WORK_DIR}/debian/control" "")
execute_process(COMMAND "${TRVX_DPKG_SHLIBDEPS}" -O ${TRVX_PACKAGE_BINARIES}
  WORKING_DIRECTORY "${TRVX_PACKAGE_WORK_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed (${status}): ${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${TRVX_PACKAGE_RUNTIME_DEPENDS}")
