# Running Windows binaries on a Linux build host: finds Wine, writes the <build>/nfwine
# wrapper (environment + server control) and makes it the emulator for every test command.
if(NOT (CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_HOST_UNIX))
  return()
endif()

find_program(NF_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin
             NO_CMAKE_FIND_ROOT_PATH)
find_program(NF_WINESERVER NAMES wineserver wineserver64
             PATHS /usr/lib/wine /usr/lib64/wine /opt/wine-stable/bin NO_CMAKE_FIND_ROOT_PATH)
if(NOT NF_WINE64 OR NOT NF_WINESERVER)
  message(WARNING "wine64/wineserver not found: Windows test tiers are not registered")
  return()
endif()

set(NF_DEFAULT_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
# Wine keeps its server socket below TMPDIR, and a Unix socket path is limited to 107 bytes;
# a deep build folder therefore gets a short per-folder directory in /tmp instead.
set(NF_TMPDIR "${CMAKE_BINARY_DIR}/tmp")
string(LENGTH "${NF_TMPDIR}" _nf_tmp_len)
if(_nf_tmp_len GREATER 60)
  string(MD5 _nf_hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${_nf_hash}" 0 12 _nf_hash)
  set(NF_TMPDIR "/tmp/nightfold-${_nf_hash}")
endif()

set(NF_WINE_WRAPPER "${CMAKE_BINARY_DIR}/nfwine")
configure_file("${CMAKE_CURRENT_LIST_DIR}/nfwine.sh.in" "${NF_WINE_WRAPPER}" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${NF_WINE_WRAPPER}")
set(NF_HAVE_WINE TRUE)
