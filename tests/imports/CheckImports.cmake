cmake_minimum_required(VERSION 3.20)
# Usage: cmake -DOBJDUMP=<objdump> -DEXE=<Nightfold.exe> -P CheckImports.cmake
# The exe is copied alone onto machines without any MinGW runtime: every DLL it imports
# must ship with Windows, and it must start as a GUI program (no console window).
if(NOT OBJDUMP OR NOT EXE)
  message(FATAL_ERROR "usage: cmake -DOBJDUMP=... -DEXE=... -P CheckImports.cmake")
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE dump RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}: ${err}")
endif()

set(allowed KERNEL32 USER32 GDI32 COMCTL32 COMDLG32 SHELL32 WINMM ADVAPI32 POWRPROF MSVCRT
            UXTHEME MSIMG32 OLE32 OLEAUT32 SHLWAPI VERSION UCRTBASE NTDLL WS2_32 SHCORE)
set(forbidden_regex "^(LIBSTDC\\+\\+|LIBGCC|LIBWINPTHREAD|LIBGOMP|LIBSSP)")

string(REGEX MATCHALL "DLL Name: [^\r\n]+" names "${dump}")
if(NOT names)
  message(FATAL_ERROR "expected an import table in ${EXE}, got none")
endif()
set(bad)
foreach(line IN LISTS names)
  string(REGEX REPLACE "^DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOUPPER "${dll}" upper)
  string(REGEX REPLACE "\\.DLL$" "" base "${upper}")
  message(STATUS "imports ${dll}")
  if(base MATCHES "${forbidden_regex}")
    list(APPEND bad "${dll} (compiler runtime: link it statically)")
  elseif(NOT base IN_LIST allowed AND NOT base MATCHES "^API-MS-WIN-")
    list(APPEND bad "${dll} (not a Windows system DLL)")
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n  " bad_text)
  message(FATAL_ERROR "expected only system DLLs, got:\n  ${bad_text}")
endif()

string(REGEX MATCH "Subsystem[ \t]+([0-9a-fA-F]+)" _ "${dump}")
if(NOT CMAKE_MATCH_1 STREQUAL "00000002")
  message(FATAL_ERROR "expected Subsystem 00000002 (Windows GUI), got '${CMAKE_MATCH_1}'")
endif()
message(STATUS "imports: system DLLs only, GUI subsystem")
