# Run by `cmake --install` (and cpack), when the prefix is known: writes the menu entry with the
# installed program's full path, and for prefixes whose games/ is on nobody's PATH a bin/ link.
# Set before including: RUMBLE_SOURCE_DIR, RUMBLE_BINARY_DIR, RUMBLE_INSTALL_BINDIR, RUMBLE_DATADIR.
set(program "${CMAKE_INSTALL_PREFIX}/${RUMBLE_INSTALL_BINDIR}/rumblerow")
string(REGEX REPLACE "/+" "/" program "${program}")
set(RUMBLE_TRY_PROGRAM "${program}")
# Exec is a command line: a path with a space or another reserved character goes in double quotes,
# with " ` $ and \ escaped inside them, and % doubled; then the entry file's own escaping doubles
# every backslash.
if(program MATCHES "[^A-Za-z0-9/._+-]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(RUMBLE_PROGRAM "\"${quoted}\"")
  string(REPLACE "\\" "\\\\" RUMBLE_TRY_PROGRAM "${program}")
else()
  set(RUMBLE_PROGRAM "${program}")
endif()
configure_file(${RUMBLE_SOURCE_DIR}/packaging/rumblerow.desktop.in ${RUMBLE_BINARY_DIR}/install/rumblerow.desktop @ONLY)
file(INSTALL ${RUMBLE_BINARY_DIR}/install/rumblerow.desktop DESTINATION "${CMAKE_INSTALL_PREFIX}/${RUMBLE_DATADIR}/applications")
if(NOT CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$" AND NOT RUMBLE_INSTALL_BINDIR STREQUAL "bin")
  file(MAKE_DIRECTORY ${RUMBLE_BINARY_DIR}/install/bin)
  file(CREATE_LINK ../${RUMBLE_INSTALL_BINDIR}/rumblerow ${RUMBLE_BINARY_DIR}/install/bin/rumblerow SYMBOLIC)
  file(INSTALL ${RUMBLE_BINARY_DIR}/install/bin/rumblerow DESTINATION "${CMAKE_INSTALL_PREFIX}/bin")
endif()
