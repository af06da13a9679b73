#pragma once

#include <windows.h>

#include <cstring>

#include "platform/win32/LateBoundFunctions.h"

namespace nf::platform::win32 {

// The address of `function` in the Windows DLL `library` (e.g. L"shell32.dll"), loaded from
// the system folder the first time one of its functions is asked for and kept loaded from
// then on. Null, with the thread's last error set, when the DLL or the function is missing.
// The program starts without the DLLs it needs only for a dialog, a sound, a link or a power
// query: each costs start-up time and memory only once the user gets there.
FARPROC SystemProc(const wchar_t* library, const char* function);

// The DLL itself, loaded from the system folder on first use and kept; null with the last
// error set when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* library);

// LoadLibraryExW of `file` (a full path, or a name an activation context redirects) with the
// DLLs it depends on searched in the system folder only, never beside the exe: a program
// started from a downloads folder would load a DLL planted there. A system that does not know
// that search (Windows 7 without its loader update) refuses it as an invalid parameter, and is
// then asked with the standard search. Each call loads once more (FreeLibrary gives it back).
HMODULE LoadWithSystemDependencies(const wchar_t* file);

// The DLL from the system folder by its full path, with its dependencies from there too; not
// kept.
HMODULE LoadFromSystemFolder(const wchar_t* library);

// A procedure address as the function's type.
template <class Fn>
Fn ProcAs(FARPROC proc) {
  Fn fn = nullptr;
  // A function pointer of one type to another: through memory, as no cast says it warning-free.
  static_assert(sizeof fn == sizeof proc);
  std::memcpy(&fn, &proc, sizeof fn);
  return fn;
}

// SystemProc as the function's type.
template <class Fn>
Fn SystemFunction(const LateBound<Fn>& function) {
  return ProcAs<Fn>(SystemProc(function.library, function.name));
}

// The function in a copy of its DLL loaded already, as its type; null when it is missing.
template <class Fn>
Fn FunctionIn(HMODULE module, const LateBound<Fn>& function) {
  return ProcAs<Fn>(GetProcAddress(module, function.name));
}

}  // namespace nf::platform::win32
