#include "platform/win32/Win32Platform.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstddef>
#include <cstring>

#include "platform/win32/SystemLibrary.h"
#include "platform/win32/VisualStyles.h"

namespace nf::platform {

namespace {
// The handle's bits are kept as they are, so 0 becomes a null HWND, which the system takes as no
// owner.
HWND AsHwnd(WindowHandle h) { return reinterpret_cast<HWND>(h); }

using win32::SystemFunction;
}  // namespace

std::uint32_t Win32Platform::GetVersionExA_PlatformId() {
  OSVERSIONINFOA info{};
  // The system checks this size to learn which version of the structure it was given, so it must
  // be set before the call.
  info.dwOSVersionInfoSize = sizeof info;
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
  const BOOL ok = ::GetVersionExA(&info);
#if defined(__GNUC__) && !defined(_MSC_VER)
#pragma GCC diagnostic pop
#endif
  // 0 on failure equals neither of the platform constants behaviour code compares with (1 and 2).
  return ok ? info.dwPlatformId : 0;
}

SystemTime Win32Platform::GetLocalTime() {
  SYSTEMTIME st{};
  ::GetLocalTime(&st);
  return SystemTime{st.wYear, st.wMonth,  st.wDayOfWeek, st.wDay,
                    st.wHour, st.wMinute, st.wSecond,    st.wMilliseconds};
}

std::wstring Win32Platform::GetLocaleInfoW(std::uint32_t lcType) {
  wchar_t buffer[80] = {};
  // The count includes the terminating zero: a separator of ":" returns 2 and one character is
  // kept. 0 is a failure, which includes a text too long for the buffer, and 1 is an empty text;
  // both come out empty.
  const int n = ::GetLocaleInfoW(LOCALE_USER_DEFAULT, lcType, buffer, 80);
  return n > 1 ? std::wstring(buffer, static_cast<size_t>(n - 1)) : std::wstring();
}

std::wstring Win32Platform::GetTimeFormatW(std::uint32_t flags, const SystemTime& time) {
  const SYSTEMTIME st{time.year, time.month,  time.dayOfWeek, time.day,
                      time.hour, time.minute, time.second,    time.milliseconds};
  wchar_t buffer[80] = {};
  // The null picture selects the user's own time format, which `flags` can still trim, for example
  // by leaving out the seconds. The count includes the terminating zero here too.
  const int n = ::GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &st, nullptr, buffer, 80);
  return n > 1 ? std::wstring(buffer, static_cast<size_t>(n - 1)) : std::wstring();
}

int Win32Platform::GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

int Win32Platform::MessageBoxW(WindowHandle owner, const std::wstring& text,
                               const std::wstring& caption, unsigned type) {
  // The scope needs a name: an unnamed temporary would end before the next statement, and the box
  // would be made with the default controls.
  const win32::VisualStylesScope themed;
  return ::MessageBoxW(AsHwnd(owner), text.c_str(), caption.c_str(), type);
}

WindowHandle Win32Platform::GetActiveWindow() {
  return reinterpret_cast<WindowHandle>(::GetActiveWindow());
}

// This is a pseudo-handle standing for the calling process, so it does not need to be closed.
KernelHandle Win32Platform::GetCurrentProcess() {
  return reinterpret_cast<KernelHandle>(::GetCurrentProcess());
}

bool Win32Platform::OpenProcessToken(KernelHandle process, std::uint32_t desiredAccess,
                                     KernelHandle& token) {
  // Starting from null makes `token` read as "none" if the call stores nothing. After a success
  // the caller owns the handle and must give it to CloseHandle.
  HANDLE h = nullptr;
  const BOOL ok = ::OpenProcessToken(reinterpret_cast<HANDLE>(process), desiredAccess, &h);
  token = reinterpret_cast<KernelHandle>(h);
  return ok != FALSE;
}

bool Win32Platform::LookupPrivilegeValueA(const std::string& name, Luid& luid) {
  LUID value{};
  const BOOL ok = ::LookupPrivilegeValueA(nullptr, name.c_str(), &value);
  // Written even after a failure, so `luid` means something only when the result is true.
  luid = Luid{value.LowPart, value.HighPart};
  return ok != FALSE;
}

// A caller measures its buffer by TokenPrivileges1 while the system fills a TOKEN_PRIVILEGES. Both
// must be 4 + 8 + 4 = 16 bytes for a `bufferLength` taken from one to be right for the other.
static_assert(sizeof(TOKEN_PRIVILEGES) == sizeof(TokenPrivileges1),
              "one-entry privilege set must keep the system's layout");

bool Win32Platform::AdjustTokenPrivileges(KernelHandle token, bool disableAll,
                                          const TokenPrivileges1& newState,
                                          std::uint32_t bufferLength,
                                          TokenPrivileges1* previousState,
                                          std::uint32_t* returnLength) {
  TOKEN_PRIVILEGES in{};
  in.PrivilegeCount = newState.privilegeCount;
  in.Privileges[0].Luid = LUID{newState.luid.lowPart, newState.luid.highPart};
  in.Privileges[0].Attributes = newState.attributes;
  // The system writes the old state here, so when `previousState` is given, `bufferLength` must
  // not exceed the size of this one-entry structure.
  TOKEN_PRIVILEGES previous{};
  DWORD length = returnLength ? *returnLength : 0;
  const BOOL ok = ::AdjustTokenPrivileges(reinterpret_cast<HANDLE>(token), disableAll, &in,
                                          bufferLength, previousState ? &previous : nullptr,
                                          returnLength ? &length : nullptr);
  // Copied back whatever the outcome; if the system wrote nothing, the caller gets zeros, that is,
  // a count of no privileges.
  if (previousState) {
    previousState->privilegeCount = previous.PrivilegeCount;
    previousState->luid =
        Luid{previous.Privileges[0].Luid.LowPart, previous.Privileges[0].Luid.HighPart};
    previousState->attributes = previous.Privileges[0].Attributes;
  }
  if (returnLength) *returnLength = length;
  // Windows also reports success when it could not assign every privilege asked for, so true means
  // only that the call itself went through.
  return ok != FALSE;
}

bool Win32Platform::CloseHandle(KernelHandle handle) {
  return ::CloseHandle(reinterpret_cast<HANDLE>(handle)) != FALSE;
}

MutexResult Win32Platform::CreateMutexW(const std::wstring& name) {
  const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
  return MutexResult{reinterpret_cast<KernelHandle>(mutex), GetLastError()};
}

bool Win32Platform::ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) {
  return ::ExitWindowsEx(flags, reason) != FALSE;
}

// The power functions answer as a failed call (no sleep state) when the system lacks them.
bool Win32Platform::SetSuspendState(bool hibernate, bool force, bool wakeupEventsDisabled) {
  const auto fn = SystemFunction(win32::powrprof::kSetSuspendState);
  return fn && fn(hibernate, force, wakeupEventsDisabled) != FALSE;
}

bool Win32Platform::IsPwrSuspendAllowed() {
  const auto fn = SystemFunction(win32::powrprof::kIsPwrSuspendAllowed);
  return fn && fn() != FALSE;
}

bool Win32Platform::IsPwrHibernateAllowed() {
  const auto fn = SystemFunction(win32::powrprof::kIsPwrHibernateAllowed);
  return fn && fn() != FALSE;
}

bool Win32Platform::SetSystemPowerState(bool suspend, bool force) {
  return ::SetSystemPowerState(suspend, force) != FALSE;
}

namespace {
// SYSTEM_POWER_CAPABILITIES as Windows 10 and later lay it out; the SDK's older header still
// calls the bytes from Hiberboot to AoAc and from HiberFileType on spares. Earlier systems
// fill the same 76 bytes and leave the newer fields zero.
struct RawPowerCapabilities {
  BOOLEAN powerButtonPresent, sleepButtonPresent, lidPresent;
  BOOLEAN systemS1, systemS2, systemS3, systemS4, systemS5;
  BOOLEAN hiberFilePresent, fullWake, videoDimPresent, apmPresent, upsPresent;
  BOOLEAN thermalControl, processorThrottle;
  BYTE processorMinThrottle, processorMaxThrottle;
  BOOLEAN fastSystemS4, hiberboot, wakeAlarmPresent, aoAc, diskSpinDown;
  BYTE hiberFileType;
  BOOLEAN aoAcConnectivitySupported;
  BYTE spare3[6];
  BOOLEAN systemBatteriesPresent, batteriesAreShortTerm;
  BATTERY_REPORTING_SCALE batteryScale[3];
  SYSTEM_POWER_STATE acOnLineWake, softLidWake, rtcWake, minDeviceWakeState, defaultLowLatencyWake;
};
static_assert(sizeof(RawPowerCapabilities) == sizeof(SYSTEM_POWER_CAPABILITIES));
static_assert(offsetof(RawPowerCapabilities, aoAc) == 0x14);
static_assert(offsetof(RawPowerCapabilities, hiberFileType) == 0x16);
static_assert(offsetof(RawPowerCapabilities, systemBatteriesPresent) ==
              offsetof(SYSTEM_POWER_CAPABILITIES, SystemBatteriesPresent));
}  // namespace

bool Win32Platform::CallNtPowerInformation_SystemPowerCapabilities(
    PowerCapabilities& capabilities) {
  const auto fn = SystemFunction(win32::powrprof::kCallNtPowerInformation);
  if (!fn) return false;
  RawPowerCapabilities raw{};
  if (fn(SystemPowerCapabilities, nullptr, 0, &raw, sizeof raw) != 0) return false;
  capabilities = PowerCapabilities{.systemS1 = raw.systemS1 != 0,
                                   .systemS2 = raw.systemS2 != 0,
                                   .systemS3 = raw.systemS3 != 0,
                                   .systemS4 = raw.systemS4 != 0,
                                   .hiberFilePresent = raw.hiberFilePresent != 0,
                                   .aoAc = raw.aoAc != 0,
                                   .hiberFileType = raw.hiberFileType};
  return true;
}

KernelHandle Win32Platform::PowerCreateRequest(const std::wstring& reason) {
  const auto fn = SystemFunction(win32::kernel32::kPowerCreateRequest);
  if (!fn) return kInvalidHandleValue;
  // The system copies the text: it need not outlive the call.
  std::wstring text = reason;
  REASON_CONTEXT context{};
  context.Version = POWER_REQUEST_CONTEXT_VERSION;
  context.Flags = POWER_REQUEST_CONTEXT_SIMPLE_STRING;
  context.Reason.SimpleReasonString = text.data();
  return reinterpret_cast<KernelHandle>(fn(&context));
}

bool Win32Platform::PowerSetRequest(KernelHandle request, int requestType) {
  const auto fn = SystemFunction(win32::kernel32::kPowerSetRequest);
  return fn && fn(reinterpret_cast<HANDLE>(request),
                  static_cast<POWER_REQUEST_TYPE>(requestType)) != FALSE;
}

bool Win32Platform::PowerClearRequest(KernelHandle request, int requestType) {
  const auto fn = SystemFunction(win32::kernel32::kPowerClearRequest);
  return fn && fn(reinterpret_cast<HANDLE>(request),
                  static_cast<POWER_REQUEST_TYPE>(requestType)) != FALSE;
}

std::uint32_t Win32Platform::SetThreadExecutionState(std::uint32_t flags) {
  return ::SetThreadExecutionState(flags);
}

unsigned Win32Platform::SetErrorMode(unsigned mode) { return ::SetErrorMode(mode); }

ModuleHandle Win32Platform::LoadLibraryA(const std::string& name) {
  // The names asked for are the system's own DLLs, in ASCII.
  const std::wstring wide(name.begin(), name.end());
  return reinterpret_cast<ModuleHandle>(win32::LoadFromSystemFolder(wide.c_str()));
}

// Gives 0 when the module has no such function. Callers must test for that before passing the
// result to CallBoolProc.
ProcAddress Win32Platform::GetProcAddress(ModuleHandle module, const std::string& name) {
  return reinterpret_cast<ProcAddress>(
      ::GetProcAddress(reinterpret_cast<HMODULE>(module), name.c_str()));
}

bool Win32Platform::FreeLibrary(ModuleHandle module) {
  return ::FreeLibrary(reinterpret_cast<HMODULE>(module)) != FALSE;
}

bool Win32Platform::CallBoolProc(ProcAddress proc) {
  using BoolProc = BOOL(WINAPI*)();
  // `proc` is called without a check: it must not be 0, and the module it came from must still be
  // loaded.
  BoolProc fn = nullptr;
  // A function pointer cannot be cast from an integer directly without a warning.
  std::memcpy(&fn, &proc, sizeof fn);
  return fn() != FALSE;
}

namespace {

// Another spelling of `path` from one of the system's path calls, asked for its size first;
// empty when the call fails.
std::wstring OtherSpelling(DWORD(WINAPI* call)(LPCWSTR, LPWSTR, DWORD), const std::wstring& path) {
  const DWORD needed = call(path.c_str(), nullptr, 0);
  if (needed == 0) return std::wstring();
  std::wstring buffer(needed, L'\0');
  const DWORD n = call(path.c_str(), buffer.data(), needed);
  if (n == 0 || n >= needed) return std::wstring();
  buffer.resize(n);
  return buffer;
}

}  // namespace

std::wstring Win32Platform::GetShortPathNameW(const std::wstring& path) {
  return OtherSpelling(&::GetShortPathNameW, path);
}

std::wstring Win32Platform::GetLongPathNameW(const std::wstring& path) {
  return OtherSpelling(&::GetLongPathNameW, path);
}

bool Win32Platform::GetFileInformationByHandle(KernelHandle file, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION info{};
  // `identity` is left untouched on failure.
  if (!::GetFileInformationByHandle(reinterpret_cast<HANDLE>(file), &info)) return false;
  identity.volumeSerial = info.dwVolumeSerialNumber;
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // High 1 and low 2 give 0x100000002.
  identity.fileIndex = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return true;
}

std::wstring Win32Platform::GetModuleFileNameW() {
  // A path longer than the buffer comes back cut (and unterminated on older systems): grow
  // until it fits, up to the longest path the system has.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::wstring();
    // A whole path always returns less than the buffer size, as the terminating zero needs a place
    // too; a count equal to the size means it was cut.
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    // Checked after the attempt, so the sizes tried run 260, 520 and so on up to 66560, the first
    // one past the limit, before giving up.
    if (buffer.size() >= 65536) return std::wstring();
    buffer.resize(buffer.size() * 2);
  }
}

std::uint32_t Win32Platform::GetFileAttributesW(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str());
}

ProfileString Win32Platform::GetPrivateProfileStringA(const std::string& section,
                                                      const std::string& key,
                                                      const std::string& defaultValue,
                                                      std::uint32_t bufferSize,
                                                      const std::string& fileName) {
  // There is no room even for the terminating zero, and `bufferSize - 1` below would wrap around
  // to a huge length.
  if (bufferSize == 0) return ProfileString{};
  std::string buffer(bufferSize, '\0');
  const DWORD n = ::GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(),
                                             buffer.data(), bufferSize, fileName.c_str());
  // The buffer shrinks to the bytes before the terminating zero, and the bound keeps the length
  // inside it whatever the count. The count itself is passed on unchanged, so a caller can compare
  // it with the buffer size to notice a value that was cut.
  buffer.resize(n < bufferSize ? n : bufferSize - 1);
  return ProfileString{std::move(buffer), n};
}

bool Win32Platform::WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                               const std::string& value,
                                               const std::string& fileName) {
  // c_str() is never null, so an empty `value` writes an empty entry. A null pointer would make
  // the system delete the key instead.
  return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                      fileName.c_str()) != FALSE;
}

std::uint32_t Win32Platform::GetACP() { return ::GetACP(); }

KernelHandle Win32Platform::CreateFileW(const std::wstring& path, std::uint32_t desiredAccess,
                                        std::uint32_t shareMode, std::uint32_t creationDisposition,
                                        std::uint32_t flagsAndAttributes) {
  const HANDLE file = ::CreateFileW(path.c_str(), desiredAccess, shareMode, nullptr,
                                    creationDisposition, flagsAndAttributes, nullptr);
  // Failure is all ones, not 0, so callers must compare with kInvalidHandleValue. A good handle
  // belongs to the caller, who closes it with CloseHandle.
  return file == INVALID_HANDLE_VALUE ? kInvalidHandleValue : reinterpret_cast<KernelHandle>(file);
}

bool Win32Platform::ReadFile(KernelHandle file, std::uint32_t bytesToRead, std::string& bytes) {
  // The string is first given its full size as the read buffer and then cut to what arrived. At
  // the end of the file the result is true with empty `bytes`; after a failure `bytes` is empty as
  // well, so only the result tells them apart.
  bytes.assign(bytesToRead, '\0');
  DWORD read = 0;
  const BOOL ok =
      ::ReadFile(reinterpret_cast<HANDLE>(file), bytes.data(), bytesToRead, &read, nullptr);
  bytes.resize(ok ? read : 0);
  return ok != FALSE;
}

bool Win32Platform::WriteFile(KernelHandle file, const std::string& bytes, std::uint32_t& written) {
  DWORD n = 0;
  const BOOL ok = ::WriteFile(reinterpret_cast<HANDLE>(file), bytes.data(),
                              static_cast<DWORD>(bytes.size()), &n, nullptr);
  // Set on failure too. Callers that need the whole text on disk should compare it with the size
  // they passed.
  written = n;
  return ok != FALSE;
}

bool Win32Platform::FlushFileBuffers(KernelHandle file) {
  return ::FlushFileBuffers(reinterpret_cast<HANDLE>(file)) != FALSE;
}

bool Win32Platform::MoveFileExW(const std::wstring& from, const std::wstring& to,
                                std::uint32_t flags) {
  return ::MoveFileExW(from.c_str(), to.c_str(), flags) != FALSE;
}

bool Win32Platform::DeleteFileW(const std::wstring& path) {
  return ::DeleteFileW(path.c_str()) != FALSE;
}

static_assert(win::kFileAddFile == FILE_ADD_FILE);
static_assert(win::kTokenDuplicate == TOKEN_DUPLICATE);
static_assert(win::kKfFlagCreate == KF_FLAG_CREATE);

bool Win32Platform::CreateDirectoryW(const std::wstring& path) {
  return ::CreateDirectoryW(path.c_str(), nullptr) != FALSE;
}

std::string Win32Platform::GetFileSecurityW(const std::wstring& path) {
  constexpr SECURITY_INFORMATION kWanted =
      OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD needed = 0;
  ::GetFileSecurityW(path.c_str(), kWanted, nullptr, 0, &needed);
  if (needed == 0) return std::string();
  std::string descriptor(needed, '\0');
  if (!::GetFileSecurityW(path.c_str(), kWanted, descriptor.data(), needed, &needed))
    return std::string();
  return descriptor;
}

bool Win32Platform::DuplicateToken(KernelHandle token, KernelHandle& duplicate) {
  HANDLE h = nullptr;
  const BOOL ok = ::DuplicateToken(reinterpret_cast<HANDLE>(token), SecurityImpersonation, &h);
  duplicate = reinterpret_cast<KernelHandle>(h);
  return ok != FALSE;
}

bool Win32Platform::AccessCheck(const std::string& securityDescriptor, KernelHandle token,
                                std::uint32_t desiredAccess, bool& granted) {
  GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                          FILE_ALL_ACCESS};
  DWORD access = desiredAccess;
  ::MapGenericMask(&access, &mapping);
  // The descriptor is only read; the call's parameter is not const.
  std::string descriptor = securityDescriptor;
  PRIVILEGE_SET privileges{};
  DWORD privilegesLength = sizeof privileges;
  DWORD grantedAccess = 0;
  BOOL status = FALSE;
  const BOOL ok = ::AccessCheck(descriptor.data(), reinterpret_cast<HANDLE>(token), access,
                                &mapping, &privileges, &privilegesLength, &grantedAccess, &status);
  granted = ok && status;
  return ok != FALSE;
}

// FOLDERID_RoamingAppData, spelled out so that no library of GUIDs is linked for one value.
constexpr KNOWNFOLDERID kRoamingAppData = {
    0x3EB685DB, 0x65F9, 0x4CF6, {0xA0, 0x3A, 0xE3, 0xEF, 0x65, 0x72, 0x9F, 0x3D}};

std::wstring Win32Platform::SHGetKnownFolderPath_RoamingAppData(std::uint32_t flags) {
  const auto fn = SystemFunction(win32::shell32::kSHGetKnownFolderPath);
  if (!fn) return std::wstring();
  PWSTR path = nullptr;
  const HRESULT result = fn(kRoamingAppData, flags, nullptr, &path);
  std::wstring out = SUCCEEDED(result) && path ? std::wstring(path) : std::wstring();
  // Ours to free whether the call succeeded or not.
  if (path) {
    if (const auto free = SystemFunction(win32::ole32::kCoTaskMemFree)) free(path);
  }
  return out;
}

std::wstring Win32Platform::GetFinalPathNameByHandleW(KernelHandle file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(file);
  const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
  const DWORD needed = ::GetFinalPathNameByHandleW(handle, nullptr, 0, flags);
  if (needed == 0) return std::wstring();
  std::wstring buffer(needed, L'\0');
  const DWORD n = ::GetFinalPathNameByHandleW(handle, buffer.data(), needed, flags);
  if (n == 0 || n >= needed) return std::wstring();
  buffer.resize(n);
  return buffer;
}

std::uint32_t Win32Platform::GetLastError() { return ::GetLastError(); }

void Win32Platform::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

namespace {
// Both conversions below use this to decide whether the caller's flags are passed on.
bool IsUtfCodePage(std::uint32_t codePage) { return codePage == CP_UTF7 || codePage == CP_UTF8; }
}  // namespace

AnsiText Win32Platform::WideCharToMultiByte(std::uint32_t codePage, std::uint32_t flags,
                                            const std::wstring& text) {
  // The system treats a length of 0 as an error, so empty text is answered here and does not look
  // like a failed conversion.
  if (text.empty()) return AnsiText{};
  const bool utf = IsUtfCodePage(codePage);
  const DWORD useFlags = utf ? 0 : flags;
  BOOL usedDefault = FALSE;
  LPBOOL askDefault = utf ? nullptr : &usedDefault;
  const int length = static_cast<int>(text.size());
  // The first call only measures. With an explicit length no terminating zero is counted, and
  // zeros inside the text are converted like other characters. A single "é" in UTF-8 gives
  // `needed` 2.
  const int needed = ::WideCharToMultiByte(codePage, useFlags, text.data(), length, nullptr, 0,
                                           nullptr, askDefault);
  // Reporting the default character as used lets a caller that checks only that flag also reject a
  // failed conversion.
  if (needed <= 0) return AnsiText{std::string(), true};
  std::string out(static_cast<size_t>(needed), '\0');
  const int written = ::WideCharToMultiByte(codePage, useFlags, text.data(), length, out.data(),
                                            needed, nullptr, askDefault);
  if (written <= 0) return AnsiText{std::string(), true};
  out.resize(static_cast<size_t>(written));
  return AnsiText{std::move(out), usedDefault != FALSE};
}

std::wstring Win32Platform::MultiByteToWideChar(std::uint32_t codePage, std::uint32_t flags,
                                                const std::string& bytes) {
  // As above, a length of 0 would be an error to the system.
  if (bytes.empty()) return std::wstring();
  const DWORD useFlags = IsUtfCodePage(codePage) ? 0 : flags;
  const int length = static_cast<int>(bytes.size());
  const int needed = ::MultiByteToWideChar(codePage, useFlags, bytes.data(), length, nullptr, 0);
  if (needed <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(needed), L'\0');
  const int written =
      ::MultiByteToWideChar(codePage, useFlags, bytes.data(), length, out.data(), needed);
  // If the second call fails, the string shrinks to nothing, so the zeros it was filled with never
  // pass for text.
  out.resize(static_cast<size_t>(written > 0 ? written : 0));
  return out;
}

void Win32Platform::ReleaseCapture() { ::ReleaseCapture(); }

std::intptr_t Win32Platform::SendMessageW(WindowHandle window, unsigned message,
                                          std::uintptr_t wParam, std::intptr_t lParam) {
  return ::SendMessageW(AsHwnd(window), message, wParam, lParam);
}

bool Win32Platform::PlaySoundW(const wchar_t* name, ModuleHandle module, std::uint32_t flags) {
  const auto fn = SystemFunction(win32::winmm::kPlaySoundW);
  return fn && fn(name, reinterpret_cast<HMODULE>(module), flags) != FALSE;
}

bool Win32Platform::PlaySoundW_Memory(const std::string& wave, std::uint32_t flags) {
  const auto fn = SystemFunction(win32::winmm::kPlaySoundW);
  return fn && fn(reinterpret_cast<LPCWSTR>(wave.data()), nullptr, flags) != FALSE;
}

OpenFileResult Win32Platform::GetOpenFileNameW(const OpenFileName& ofn) {
  const auto fn = SystemFunction(win32::comdlg32::kGetOpenFileNameW);
  if (!fn) return OpenFileResult{};
  // Room for the longest path the system takes; a longer starting name is cut to it.
  std::wstring buffer(32768, L'\0');
  ofn.file.copy(buffer.data(), buffer.size() - 1);
  OPENFILENAMEW o{};
  o.lStructSize = sizeof o;
  o.hwndOwner = AsHwnd(ofn.owner);
  o.lpstrFilter = ofn.filter.empty() ? nullptr : ofn.filter.c_str();
  o.nFilterIndex = ofn.filterIndex;
  o.lpstrFile = buffer.data();
  o.nMaxFile = static_cast<DWORD>(buffer.size());
  o.Flags = ofn.flags;
  OpenFileResult result;
  const win32::VisualStylesScope themed;
  result.ok = fn(&o) != FALSE;
  if (result.ok) result.file = buffer.c_str();
  return result;
}

std::intptr_t Win32Platform::ShellExecuteW(WindowHandle owner, const std::wstring& operation,
                                           const std::wstring& file, const std::wstring& parameters,
                                           const std::wstring& directory, int showCommand) {
  const auto orNull = [](const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
  };
  const auto fn = SystemFunction(win32::shell32::kShellExecuteW);
  // The shell's own answer for a DLL it could not load.
  if (!fn) return SE_ERR_DLLNOTFOUND;
  return reinterpret_cast<std::intptr_t>(fn(AsHwnd(owner), orNull(operation), orNull(file),
                                            orNull(parameters), orNull(directory), showCommand));
}

bool Win32Platform::MessageBeep(unsigned type) { return ::MessageBeep(type) != FALSE; }

std::int32_t Win32Platform::CoInitializeEx(std::uint32_t coInit) {
  const auto fn = SystemFunction(win32::ole32::kCoInitializeEx);
  if (!fn) return HRESULT_FROM_WIN32(GetLastError());
  return fn(nullptr, coInit);
}

void Win32Platform::OutputDebugStringW(const std::wstring& text) {
  ::OutputDebugStringW(text.c_str());
}

}  // namespace nf::platform
