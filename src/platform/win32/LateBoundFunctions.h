#pragma once

#include <span>

namespace nf::platform::win32 {

// A function the program looks up at run time instead of importing it.
struct LateBoundFunction {
  const wchar_t* library;
  const char* name;
};

// One table per DLL: the call sites name their function from here, and the Windows tier
// checks that every name in every table is found in the system's copy of its DLL.
namespace shell32 {
inline constexpr LateBoundFunction kShellNotifyIconW{L"shell32.dll", "Shell_NotifyIconW"};
inline constexpr LateBoundFunction kShellExecuteW{L"shell32.dll", "ShellExecuteW"};
inline constexpr LateBoundFunction kTable[] = {kShellNotifyIconW, kShellExecuteW};
}  // namespace shell32

namespace comdlg32 {
inline constexpr LateBoundFunction kGetOpenFileNameW{L"comdlg32.dll", "GetOpenFileNameW"};
inline constexpr LateBoundFunction kTable[] = {kGetOpenFileNameW};
}  // namespace comdlg32

namespace winmm {
inline constexpr LateBoundFunction kPlaySoundW{L"winmm.dll", "PlaySoundW"};
inline constexpr LateBoundFunction kTable[] = {kPlaySoundW};
}  // namespace winmm

namespace powrprof {
inline constexpr LateBoundFunction kSetSuspendState{L"powrprof.dll", "SetSuspendState"};
inline constexpr LateBoundFunction kIsPwrSuspendAllowed{L"powrprof.dll", "IsPwrSuspendAllowed"};
inline constexpr LateBoundFunction kIsPwrHibernateAllowed{L"powrprof.dll", "IsPwrHibernateAllowed"};
inline constexpr LateBoundFunction kCallNtPowerInformation{L"powrprof.dll",
                                                           "CallNtPowerInformation"};
inline constexpr LateBoundFunction kTable[] = {kSetSuspendState, kIsPwrSuspendAllowed,
                                               kIsPwrHibernateAllowed, kCallNtPowerInformation};
}  // namespace powrprof

// Power requests: Windows 7 and later.
namespace kernel32 {
inline constexpr LateBoundFunction kPowerCreateRequest{L"kernel32.dll", "PowerCreateRequest"};
inline constexpr LateBoundFunction kPowerSetRequest{L"kernel32.dll", "PowerSetRequest"};
inline constexpr LateBoundFunction kPowerClearRequest{L"kernel32.dll", "PowerClearRequest"};
inline constexpr LateBoundFunction kTable[] = {kPowerCreateRequest, kPowerSetRequest,
                                               kPowerClearRequest};
}  // namespace kernel32

// Loaded only for the windows in the system's look, from the copy the activation context
// picks.
namespace comctl32 {
inline constexpr LateBoundFunction kInitCommonControlsEx{L"comctl32.dll", "InitCommonControlsEx"};
inline constexpr LateBoundFunction kTable[] = {kInitCommonControlsEx};
}  // namespace comctl32

// Loaded when a screen reader first asks a window for its accessible object.
namespace oleacc {
inline constexpr LateBoundFunction kCreateStdAccessibleObject{L"oleacc.dll",
                                                              "CreateStdAccessibleObject"};
inline constexpr LateBoundFunction kLresultFromObject{L"oleacc.dll", "LresultFromObject"};
inline constexpr LateBoundFunction kTable[] = {kCreateStdAccessibleObject, kLresultFromObject};
}  // namespace oleacc

namespace ole32 {
inline constexpr LateBoundFunction kCoInitializeEx{L"ole32.dll", "CoInitializeEx"};
inline constexpr LateBoundFunction kTable[] = {kCoInitializeEx};
}  // namespace ole32

namespace oleaut32 {
inline constexpr LateBoundFunction kSysAllocString{L"oleaut32.dll", "SysAllocString"};
inline constexpr LateBoundFunction kTable[] = {kSysAllocString};
}  // namespace oleaut32

// Imported user32 functions the exe cannot rely on: Windows versions before 10 lack them.
namespace user32 {
inline constexpr LateBoundFunction kGetDpiForWindow{L"user32.dll", "GetDpiForWindow"};
inline constexpr LateBoundFunction kGetSystemMetricsForDpi{L"user32.dll", "GetSystemMetricsForDpi"};
inline constexpr LateBoundFunction kTable[] = {kGetDpiForWindow, kGetSystemMetricsForDpi};
}  // namespace user32

inline constexpr std::span<const LateBoundFunction> kEveryTable[] = {
    shell32::kTable, comdlg32::kTable, winmm::kTable,    powrprof::kTable, comctl32::kTable,
    oleacc::kTable,  ole32::kTable,    oleaut32::kTable, user32::kTable,   kernel32::kTable};

}  // namespace nf::platform::win32
