# The release archive, made by CPack: Nightfold-<version>-win64.zip holding one folder of the
# same name with Nightfold.exe and README.txt, and beside it a SHA-256 checksum file in
# sha256sum's format. Build it with `cmake --build <build folder> --target package`.
if(NOT TARGET Nightfold)
  return()
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(_nf_arch win64)
else()
  set(_nf_arch win32)
endif()

# Read by Notepad on any Windows version, so CR LF line ends whatever the checkout has.
configure_file("${PROJECT_SOURCE_DIR}/packaging/README.txt.in"
               "${CMAKE_BINARY_DIR}/packaging/README.txt" @ONLY NEWLINE_STYLE CRLF)

install(TARGETS Nightfold RUNTIME DESTINATION .)
install(FILES "${CMAKE_BINARY_DIR}/packaging/README.txt" DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_SYSTEM_NAME ${_nf_arch})
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${_nf_arch}")
# Unpacking with Explorer's "Extract all" then gives one folder, not loose files.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
set(CPACK_VERBATIM_VARIABLES ON)
# Where the archive lands, for the scenario that tests it. Taken before include(CPack), which
# leaves the source package's name in CPACK_PACKAGE_FILE_NAME.
set(NF_PACKAGE_FILE "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip")
include(CPack)
