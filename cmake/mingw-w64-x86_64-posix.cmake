# Cross toolchain: Debian's MinGW-w64 GCC with the POSIX thread model (std::thread and
# std::mutex need it; the win32 thread model lacks them in GCC 12).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_nf_triple x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${_nf_triple}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_nf_triple}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_nf_triple}-windres REQUIRED)
find_program(CMAKE_OBJDUMP NAMES ${_nf_triple}-objdump)
find_program(CMAKE_AR NAMES ${_nf_triple}-ar)
find_program(CMAKE_RANLIB NAMES ${_nf_triple}-ranlib)

# Debian's compiler reports an empty sysroot; the headers and import libraries then live in
# /usr/<triple>.
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-sysroot
                OUTPUT_VARIABLE _nf_sysroot OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(_nf_sysroot STREQUAL "" OR NOT EXISTS "${_nf_sysroot}")
  set(_nf_sysroot /usr/${_nf_triple})
endif()
set(CMAKE_FIND_ROOT_PATH ${_nf_sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
