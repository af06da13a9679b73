cmake_minimum_required(VERSION 3.20)
# Usage: cmake -DOBJDUMP=<objdump> -DEXE=<Nightfold.exe> -P CheckImports.cmake
# The exe is copied alone onto machines without any MinGW runtime: every DLL it imports
# must ship with Windows, and it must start as a GUI program (no console window). The list is
# pinned: each DLL the loader maps before the first line runs costs start-up time, so the ones
# needed only for a dialog, a sound, a link, a power query, the tray icon or the windows in the
# system's look (comctl32) are loaded when first used, and an import of one of them (or of
# anything new) fails here.
if(NOT OBJDUMP OR NOT EXE)
  message(FATAL_ERROR "usage: cmake -DOBJDUMP=... -DEXE=... -P CheckImports.cmake")
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE dump RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}: ${err}")
endif()

set(expected ADVAPI32 GDI32 KERNEL32 MSVCRT USER32)
list(JOIN expected " " expected_text)
set(forbidden_regex "^(LIBSTDC\\+\\+|LIBGCC|LIBWINPTHREAD|LIBGOMP|LIBSSP)")

string(REGEX MATCHALL "DLL Name: [^\r\n]+" names "${dump}")
if(NOT names)
  message(FATAL_ERROR "expected an import table in ${EXE}, got none")
endif()
set(bad)
set(seen)
foreach(line IN LISTS names)
  string(REGEX REPLACE "^DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOUPPER "${dll}" upper)
  string(REGEX REPLACE "\\.DLL$" "" base "${upper}")
  message(STATUS "imports ${dll}")
  if(base MATCHES "${forbidden_regex}")
    list(APPEND bad "${dll} (compiler runtime: link it statically)")
  elseif(NOT base IN_LIST expected)
    list(APPEND bad "${dll} (not one of the start-up imports ${expected_text})")
  endif()
  list(APPEND seen "${base}")
endforeach()
foreach(dll IN LISTS expected)
  if(NOT dll IN_LIST seen)
    list(APPEND bad "${dll}.dll is not imported any more: update the expected list")
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n  " bad_text)
  message(FATAL_ERROR "expected exactly the imports ${expected_text}, got:\n  ${bad_text}")
endif()

string(REGEX MATCH "Subsystem[ \t]+([0-9a-fA-F]+)" _ "${dump}")
if(NOT CMAKE_MATCH_1 STREQUAL "00000002")
  message(FATAL_ERROR "expected Subsystem 00000002 (Windows GUI), got '${CMAKE_MATCH_1}'")
endif()
message(STATUS "imports: ${expected_text}, GUI subsystem")
