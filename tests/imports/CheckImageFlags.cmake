cmake_minimum_required(VERSION 3.20)
# Usage: cmake -DEXE=<Nightfold.exe> -P CheckImageFlags.cmake
# The exe declares itself terminal-server aware (IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE
# in the optional header's DllCharacteristics): without it a Remote Desktop or multi-user
# server gives the program a private Windows folder and registry adjustments meant for old
# programs, and it starts more slowly there.
if(NOT EXE)
  message(FATAL_ERROR "usage: cmake -DEXE=... -P CheckImageFlags.cmake")
endif()

# read_le(<out> <offset> <bytes>): a little-endian unsigned number from the file.
function(read_le out offset bytes)
  file(READ "${EXE}" hex OFFSET ${offset} LIMIT ${bytes} HEX)
  string(LENGTH "${hex}" length)
  math(EXPR wanted "${bytes} * 2")
  if(NOT length EQUAL wanted)
    message(FATAL_ERROR "expected ${bytes} bytes at ${offset} in ${EXE}, got ${length} hex digits")
  endif()
  set(reversed "")
  math(EXPR last "${bytes} - 1")
  foreach(i RANGE ${last})
    math(EXPR at "${i} * 2")
    string(SUBSTRING "${hex}" ${at} 2 byte)
    set(reversed "${byte}${reversed}")
  endforeach()
  math(EXPR value "0x${reversed}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

read_le(mz 0 2)
if(NOT mz EQUAL 23117)  # "MZ"
  message(FATAL_ERROR "expected the MZ signature in ${EXE}, got ${mz}")
endif()
read_le(pe_at 60 4)  # e_lfanew
read_le(signature ${pe_at} 4)
if(NOT signature EQUAL 17744)  # "PE\0\0"
  message(FATAL_ERROR "expected the PE signature at ${pe_at} in ${EXE}, got ${signature}")
endif()
# The optional header follows the 4-byte signature and the 20-byte file header; its
# DllCharacteristics lie at offset 70 in both the PE32 and the PE32+ layout.
math(EXPR optional_at "${pe_at} + 24")
math(EXPR characteristics_at "${optional_at} + 70")
read_le(characteristics ${characteristics_at} 2)
math(EXPR aware "${characteristics} & 0x8000")
math(EXPR shown "${characteristics}" OUTPUT_FORMAT HEXADECIMAL)
if(NOT aware)
  message(FATAL_ERROR
    "expected DllCharacteristics with TERMINAL_SERVER_AWARE (0x8000), got ${shown}")
endif()
message(STATUS "DllCharacteristics ${shown}: terminal-server aware")
