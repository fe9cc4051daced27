# Installs the desktop entry, run by `cmake --install` (and CPack) with
#   TRVX_DESKTOP_TEMPLATE  dist/trvxnml.desktop.in
#   TRVX_DESKTOP_BINDIR    the programs' directory, relative to the prefix or absolute
#   TRVX_DESKTOP_DIR       the entry's directory, the same
#   TRVX_DESKTOP_STAGED    where the entry is written in the build tree first
# Its Exec line names trvxnml by the absolute path it is installed at, taken
# from the prefix of this install (`--prefix` included), so that starting the
# panel from a menu does not depend on PATH.

function(trvx_absolute out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

trvx_absolute(bindir "${TRVX_DESKTOP_BINDIR}")
trvx_absolute(entrydir "${TRVX_DESKTOP_DIR}")
set(program "${bindir}/trvxnml")

# The Exec value's rules: an argument holding a reserved character is
# double-quoted, with " ` $ and \ escaped inside; then "%" is written "%%"
# and, as in every string value, "\" is written "\\". Control characters
# cannot be written at all.
string(ASCII 1 first)
string(ASCII 31 last)
string(ASCII 127 delete)
if(program MATCHES "[${first}-${last}${delete}]")
  message(FATAL_ERROR "cannot name ${program} in a desktop entry: it holds a control character")
endif()
set(exec "${program}")
if(exec MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")

set(TRVX_DESKTOP_EXEC "${exec}")
configure_file("${TRVX_DESKTOP_TEMPLATE}" "${TRVX_DESKTOP_STAGED}" @ONLY)
file(INSTALL DESTINATION "${entrydir}" TYPE FILE RENAME trvxnml.desktop
  FILES "${TRVX_DESKTOP_STAGED}")
