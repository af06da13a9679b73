#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <shellapi.h>

#include <span>

namespace nf::platform::win32 {

// A function the program looks up at run time instead of importing it.
struct LateBoundFunction {
  const wchar_t* library;
  const char* name;
};

// The same with its type, so that the call site gets the function as it is declared.
template <class F>
struct LateBound : LateBoundFunction {
  using Fn = F;
};

// One list per DLL, one line per function: its result, its name and its parameters. From each
// line come the typed constant the call sites name (k<name>) and the DLL's row in its table,
// which the Windows tier checks against the system's copy of the DLL.
#define NF_LATE_BOUND_CONSTANT(result, name, params) \
  inline constexpr LateBound<result(WINAPI*) params> k##name{{kLibrary, #name}};
#define NF_LATE_BOUND_ROW(result, name, params) k##name,

#define NF_SHELL32_FUNCTIONS(X)                         \
  X(BOOL, Shell_NotifyIconW, (DWORD, PNOTIFYICONDATAW)) \
  X(HINSTANCE, ShellExecuteW, (HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT))

#define NF_COMDLG32_FUNCTIONS(X) X(BOOL, GetOpenFileNameW, (LPOPENFILENAMEW))

#define NF_WINMM_FUNCTIONS(X) X(BOOL, PlaySoundW, (LPCWSTR, HMODULE, DWORD))

#define NF_POWRPROF_FUNCTIONS(X)                           \
  X(BOOLEAN, SetSuspendState, (BOOLEAN, BOOLEAN, BOOLEAN)) \
  X(BOOLEAN, IsPwrSuspendAllowed, (VOID))                  \
  X(BOOLEAN, IsPwrHibernateAllowed, (VOID))                \
  X(LONG, CallNtPowerInformation, (POWER_INFORMATION_LEVEL, PVOID, ULONG, PVOID, ULONG))

// Power requests: Windows 7 and later.
#define NF_KERNEL32_FUNCTIONS(X)                         \
  X(HANDLE, PowerCreateRequest, (PREASON_CONTEXT))       \
  X(BOOL, PowerSetRequest, (HANDLE, POWER_REQUEST_TYPE)) \
  X(BOOL, PowerClearRequest, (HANDLE, POWER_REQUEST_TYPE))

// Loaded only for the windows in the system's look, from the copy the activation context
// picks.
#define NF_COMCTL32_FUNCTIONS(X) X(BOOL, InitCommonControlsEx, (const INITCOMMONCONTROLSEX*))

// Loaded when a screen reader first asks a window for its accessible object.
#define NF_OLEACC_FUNCTIONS(X)                                        \
  X(HRESULT, CreateStdAccessibleObject, (HWND, LONG, REFIID, void**)) \
  X(LRESULT, LresultFromObject, (REFIID, WPARAM, LPUNKNOWN))

#define NF_OLE32_FUNCTIONS(X) X(HRESULT, CoInitializeEx, (LPVOID, DWORD))

#define NF_OLEAUT32_FUNCTIONS(X) X(BSTR, SysAllocString, (const OLECHAR*))

// Imported user32 functions the exe cannot rely on: Windows versions before 10 lack them (the
// message filter: before 7).
#define NF_USER32_FUNCTIONS(X)                \
  X(UINT, GetDpiForWindow, (HWND))            \
  X(int, GetSystemMetricsForDpi, (int, UINT)) \
  X(BOOL, ChangeWindowMessageFilterEx, (HWND, UINT, DWORD, PCHANGEFILTERSTRUCT))

// Every DLL: its namespace, its file name and its list.
#define NF_LATE_BOUND_LIBRARIES(X)                    \
  X(shell32, L"shell32.dll", NF_SHELL32_FUNCTIONS)    \
  X(comdlg32, L"comdlg32.dll", NF_COMDLG32_FUNCTIONS) \
  X(winmm, L"winmm.dll", NF_WINMM_FUNCTIONS)          \
  X(powrprof, L"powrprof.dll", NF_POWRPROF_FUNCTIONS) \
  X(comctl32, L"comctl32.dll", NF_COMCTL32_FUNCTIONS) \
  X(oleacc, L"oleacc.dll", NF_OLEACC_FUNCTIONS)       \
  X(ole32, L"ole32.dll", NF_OLE32_FUNCTIONS)          \
  X(oleaut32, L"oleaut32.dll", NF_OLEAUT32_FUNCTIONS) \
  X(user32, L"user32.dll", NF_USER32_FUNCTIONS)       \
  X(kernel32, L"kernel32.dll", NF_KERNEL32_FUNCTIONS)

// clang-format off
#define NF_LATE_BOUND_LIBRARY(space, file, list)                           \
  namespace space {                                                        \
  inline constexpr const wchar_t* kLibrary = file;                         \
  list(NF_LATE_BOUND_CONSTANT)                                             \
  inline constexpr LateBoundFunction kTable[] = {list(NF_LATE_BOUND_ROW)}; \
  }
// clang-format on
NF_LATE_BOUND_LIBRARIES(NF_LATE_BOUND_LIBRARY)
#undef NF_LATE_BOUND_LIBRARY

#define NF_LATE_BOUND_TABLE(space, file, list) space::kTable,
inline constexpr std::span<const LateBoundFunction> kEveryTable[] = {
    NF_LATE_BOUND_LIBRARIES(NF_LATE_BOUND_TABLE)};
#undef NF_LATE_BOUND_TABLE

}  // namespace nf::platform::win32
