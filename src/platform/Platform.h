#pragma once

#include <cstdint>
#include <string>

namespace nf {

// Opaque window handle as the system knows it; 0 means none. Behaviour code passes it on
// without looking inside, so it never needs the system headers.
using WindowHandle = std::uintptr_t;

// The fields of the system's SYSTEMTIME, in its order.
struct SystemTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t dayOfWeek = 0;
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t milliseconds = 0;
};

// Values of the system's constants that behaviour code needs; they are fixed by the system.
namespace win {
inline constexpr std::uint32_t kVerPlatformWin32Windows = 1;
inline constexpr std::uint32_t kVerPlatformWin32Nt = 2;

inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbYesNo = 0x04;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr int kIdOk = 1;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

inline constexpr unsigned kWmSysCommand = 0x0112;
// Painting and drawing.
inline constexpr unsigned kWmPaint = 0x000F;
inline constexpr unsigned kWmEraseBkgnd = 0x0014;
inline constexpr unsigned kWmDrawItem = 0x002B;
inline constexpr unsigned kWmCtlColorFirst = 0x0132;  // WM_CTLCOLORMSGBOX
inline constexpr unsigned kWmCtlColorLast = 0x0138;   // WM_CTLCOLORSTATIC
inline constexpr unsigned kWmPrintClient = 0x0318;
inline constexpr std::uintptr_t kScDragMove = 0xF012;
// SC_MONITORPOWER with lParam 2: the display is being shut off.
inline constexpr std::uintptr_t kScMonitorPower = 0xF170;
inline constexpr std::intptr_t kMonitorOff = 2;

inline constexpr std::uint32_t kLocaleSTime = 0x1E;
inline constexpr std::uint32_t kTimeNoSeconds = 0x2;

inline constexpr int kSmCxVirtualScreen = 78;
inline constexpr int kSmCyVirtualScreen = 79;

inline constexpr std::uint32_t kTokenQuery = 0x08;
inline constexpr std::uint32_t kTokenAdjustPrivileges = 0x20;
inline constexpr std::uint32_t kSePrivilegeEnabled = 2;
inline constexpr std::uint32_t kEwxLogOff = 0;
inline constexpr std::uint32_t kEwxReboot = 2;
inline constexpr std::uint32_t kEwxForce = 4;
inline constexpr std::uint32_t kEwxPowerOff = 8;
// Shut-down reason codes (ExitWindowsEx's dwReason).
inline constexpr std::uint32_t kShtdnReasonMajorOther = 0x00000000;
inline constexpr std::uint32_t kShtdnReasonMinorOther = 0x00000000;
inline constexpr std::uint32_t kShtdnReasonFlagPlanned = 0x80000000;
// HIBERFILE_TYPE_REDUCED, a HiberFileType of SYSTEM_POWER_CAPABILITIES (NONE is 0, FULL 2).
inline constexpr std::uint8_t kHiberFileTypeReduced = 1;
// Power requests and the thread's execution state.
inline constexpr int kPowerRequestSystemRequired = 1;
inline constexpr std::uint32_t kEsSystemRequired = 0x00000001;
inline constexpr std::uint32_t kEsContinuous = 0x80000000;
inline constexpr unsigned kSemNoOpenFileErrorBox = 0x8000;

// Files and text conversion (settings file).
inline constexpr std::uint32_t kInvalidFileAttributes = 0xFFFFFFFF;
inline constexpr std::uint32_t kFileAttributeDirectory = 0x10;
inline constexpr std::uint32_t kWcNoBestFitChars = 0x400;
inline constexpr std::uint32_t kCpUtf7 = 65000;
inline constexpr std::uint32_t kCpUtf8 = 65001;
inline constexpr std::uint32_t kGenericRead = 0x80000000;
inline constexpr std::uint32_t kGenericWrite = 0x40000000;
inline constexpr std::uint32_t kFileShareRead = 0x1;
inline constexpr std::uint32_t kFileShareWrite = 0x2;
inline constexpr std::uint32_t kFileShareDelete = 0x4;
inline constexpr std::uint32_t kCreateNew = 1;
inline constexpr std::uint32_t kCreateAlways = 2;
inline constexpr std::uint32_t kOpenExisting = 3;
inline constexpr std::uint32_t kTruncateExisting = 5;
inline constexpr std::uint32_t kFileReadAttributes = 0x80;
inline constexpr std::uint32_t kFileFlagBackupSemantics = 0x02000000;
inline constexpr std::uint32_t kFileAttributeNormal = 0x80;
inline constexpr std::uint32_t kFileAttributeReparsePoint = 0x400;
inline constexpr std::uint32_t kFileFlagOpenReparsePoint = 0x00200000;
inline constexpr std::uint32_t kMoveFileReplaceExisting = 0x1;
inline constexpr std::uint32_t kMoveFileWriteThrough = 0x8;
// Whether a folder takes a new file (the settings file's place).
inline constexpr std::uint32_t kFileAddFile = 0x2;
inline constexpr std::uint32_t kTokenDuplicate = 0x2;
inline constexpr std::uint32_t kKfFlagCreate = 0x8000;

// Sound (the reminder's alarm).
inline constexpr std::uint32_t kSndAsync = 0x0001;
inline constexpr std::uint32_t kSndMemory = 0x0004;
inline constexpr std::uint32_t kSndLoop = 0x0008;
inline constexpr std::uint32_t kSndFilename = 0x00020000;

// Errors the program tells apart (GetLastError).
inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorSharingViolation = 32;
inline constexpr std::uint32_t kErrorFileExists = 80;
inline constexpr std::uint32_t kErrorAlreadyExists = 183;

// COM, which the shell may use for an address it opens.
inline constexpr std::uint32_t kCoInitApartmentThreaded = 0x2;
inline constexpr std::uint32_t kCoInitDisableOle1Dde = 0x4;

// File-open dialog, shell and beep (the options and about windows).
inline constexpr std::uint32_t kOfnHideReadOnly = 0x00000004;
inline constexpr std::uint32_t kOfnEnableSizing = 0x00800000;
inline constexpr int kSwShowMaximized = 3;
}  // namespace win

// Opaque system handles of the power calls; 0 means none.
using KernelHandle = std::uintptr_t;
using ModuleHandle = std::uintptr_t;
using ProcAddress = std::uintptr_t;

// INVALID_HANDLE_VALUE, what CreateFileW returns when it fails.
inline constexpr KernelHandle kInvalidHandleValue = ~KernelHandle{0};

// A LUID as two halves, as the system lays it out.
struct Luid {
  std::uint32_t lowPart = 0;
  std::int32_t highPart = 0;
  friend bool operator==(const Luid&, const Luid&) = default;
};

// TOKEN_PRIVILEGES with exactly one entry: 16 bytes in the system's layout.
struct TokenPrivileges1 {
  std::uint32_t privilegeCount = 0;
  Luid luid;
  std::uint32_t attributes = 0;
};

// The fields of SYSTEM_POWER_CAPABILITIES the program reads. aoAc: the machine sleeps in
// Modern Standby (S0 low-power idle) rather than S1-S3. hiberFileType: HIBERFILE_TYPE_NONE,
// _REDUCED or _FULL; systems before Windows 10 leave that byte zero.
struct PowerCapabilities {
  bool systemS1 = false;
  bool systemS2 = false;
  bool systemS3 = false;
  bool systemS4 = false;
  bool hiberFilePresent = false;
  bool aoAc = false;
  std::uint8_t hiberFileType = 0;
  friend bool operator==(const PowerCapabilities&, const PowerCapabilities&) = default;
};

// OPENFILENAMEW with the fields the program sets; the rest are left zero (no title: the
// system's own; no folder: the system's choice).
struct OpenFileName {
  WindowHandle owner = 0;
  // lpstrFilter as the system reads it: description and pattern, each ended by a NUL, and
  // one more NUL after the last pair (a std::wstring's own terminator serves as that one).
  std::wstring filter{};
  std::uint32_t filterIndex = 0;  // 1-based; 0: the system's custom filter
  std::wstring file{};            // lpstrFile's contents when the dialog opens
  std::uint32_t flags = 0;
};

// What GetOpenFileNameW returned and, when it returned true, the path in lpstrFile.
struct OpenFileResult {
  bool ok = false;
  std::wstring file{};
};

// What GetPrivateProfileStringA put into a buffer of the given size: the bytes before the
// terminating zero and the count the call returned.
struct ProfileString {
  std::string value{};
  std::uint32_t returned = 0;
};

// WideCharToMultiByte's output and whether it had to use the default character
// (lpUsedDefaultChar), i.e. whether the code page could not hold the text.
struct AnsiText {
  std::string bytes{};
  bool usedDefaultChar = false;
};

// What CreateMutexW returned (0 for none) and what GetLastError said right after it.
struct MutexResult {
  KernelHandle handle = 0;
  std::uint32_t lastError = 0;
};

// What GetFileInformationByHandle tells apart a file or folder by, whatever path reached it:
// the volume's serial number and the file index (nFileIndexHigh in the upper half).
struct FileIdentity {
  std::uint32_t volumeSerial = 0;
  std::uint64_t fileIndex = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Every call the behaviour code makes into the system goes through this interface, one method
// per system call, so that the behaviour can be run and recorded without Windows (the native
// side in the `win32` folders calls the system itself). Method names
// are the system's own; arguments keep their order and meaning.
class Platform {
 public:
  virtual ~Platform() = default;

  // GetVersionExA, reduced to the one field the program reads (dwPlatformId).
  virtual std::uint32_t GetVersionExA_PlatformId() = 0;
  virtual SystemTime GetLocalTime() = 0;
  // GetLocaleInfoW for the user's default locale; returns the text, empty on failure.
  virtual std::wstring GetLocaleInfoW(std::uint32_t lcType) = 0;
  // GetTimeFormatW in the user's default locale and time format (no format picture of our
  // own); returns the text, empty on failure.
  virtual std::wstring GetTimeFormatW(std::uint32_t flags, const SystemTime& time) = 0;

  virtual int GetSystemMetrics(int index) = 0;

  virtual int MessageBoxW(WindowHandle owner, const std::wstring& text, const std::wstring& caption,
                          unsigned type) = 0;
  // The active window of the calling thread; 0 when none of its windows is active.
  virtual WindowHandle GetActiveWindow() = 0;

  // Power and session (kernel32, advapi32, user32, powrprof).
  virtual KernelHandle GetCurrentProcess() = 0;
  // Returns whether it succeeded; `token` receives the handle.
  virtual bool OpenProcessToken(KernelHandle process, std::uint32_t desiredAccess,
                                KernelHandle& token) = 0;
  // With no system name: the local system.
  virtual bool LookupPrivilegeValueA(const std::string& name, Luid& luid) = 0;
  virtual bool AdjustTokenPrivileges(KernelHandle token, bool disableAll,
                                     const TokenPrivileges1& newState, std::uint32_t bufferLength,
                                     TokenPrivileges1* previousState,
                                     std::uint32_t* returnLength) = 0;
  virtual bool CloseHandle(KernelHandle handle) = 0;
  // CreateMutexW with no security attributes, not owned; the mutex lives while a handle to it
  // is open.
  virtual MutexResult CreateMutexW(const std::wstring& name) = 0;
  virtual bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) = 0;
  virtual bool SetSuspendState(bool hibernate, bool force, bool wakeupEventsDisabled) = 0;
  virtual bool IsPwrSuspendAllowed() = 0;
  virtual bool IsPwrHibernateAllowed() = 0;
  virtual bool SetSystemPowerState(bool suspend, bool force) = 0;
  // CallNtPowerInformation(SystemPowerCapabilities); false when the call fails or the system
  // lacks it.
  virtual bool CallNtPowerInformation_SystemPowerCapabilities(PowerCapabilities& capabilities) = 0;
  // PowerCreateRequest with a simple reason string (the text `powercfg /requests` shows).
  // kInvalidHandleValue on failure, and where the system lacks the function.
  virtual KernelHandle PowerCreateRequest(const std::wstring& reason) = 0;
  virtual bool PowerSetRequest(KernelHandle request, int requestType) = 0;
  virtual bool PowerClearRequest(KernelHandle request, int requestType) = 0;
  // Returns the previous state, 0 on failure.
  virtual std::uint32_t SetThreadExecutionState(std::uint32_t flags) = 0;
  // Returns the previous mode.
  virtual unsigned SetErrorMode(unsigned mode) = 0;
  // LoadLibraryA of a system DLL: the copy in the system folder, with what it depends on.
  virtual ModuleHandle LoadLibraryA(const std::string& name) = 0;
  virtual ProcAddress GetProcAddress(ModuleHandle module, const std::string& name) = 0;
  virtual bool FreeLibrary(ModuleHandle module) = 0;
  // Calls a function found by GetProcAddress that takes nothing and returns a BOOL
  // (LockWorkStation).
  virtual bool CallBoolProc(ProcAddress proc) = 0;

  // Files and text conversion (settings file).
  // GetModuleFileNameW of the executable (no module handle); the whole path, empty on failure.
  virtual std::wstring GetModuleFileNameW() = 0;
  // GetShortPathNameW: the 8.3 form of an existing file or folder's path, empty on failure
  // (or where the volume keeps no short names).
  virtual std::wstring GetShortPathNameW(const std::wstring& path) = 0;
  // GetLongPathNameW: the path with every short (8.3) name in it spelled long; empty on failure.
  virtual std::wstring GetLongPathNameW(const std::wstring& path) = 0;
  // GetFileInformationByHandle, reduced to what tells the file apart; false on failure.
  virtual bool GetFileInformationByHandle(KernelHandle file, FileIdentity& identity) = 0;
  // kInvalidFileAttributes when there is nothing of that name.
  virtual std::uint32_t GetFileAttributesW(const std::wstring& path) = 0;
  virtual ProfileString GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                                 const std::string& defaultValue,
                                                 std::uint32_t bufferSize,
                                                 const std::string& fileName) = 0;
  virtual bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                          const std::string& value,
                                          const std::string& fileName) = 0;
  virtual std::uint32_t GetACP() = 0;
  // No security attributes and no template file. kInvalidHandleValue on failure.
  virtual KernelHandle CreateFileW(const std::wstring& path, std::uint32_t desiredAccess,
                                   std::uint32_t shareMode, std::uint32_t creationDisposition,
                                   std::uint32_t flagsAndAttributes) = 0;
  // Synchronous: `bytes` receives what was read (nothing at the end of the file).
  virtual bool ReadFile(KernelHandle file, std::uint32_t bytesToRead, std::string& bytes) = 0;
  virtual bool WriteFile(KernelHandle file, const std::string& bytes, std::uint32_t& written) = 0;
  virtual bool FlushFileBuffers(KernelHandle file) = 0;
  virtual bool MoveFileExW(const std::wstring& from, const std::wstring& to,
                           std::uint32_t flags) = 0;
  virtual bool DeleteFileW(const std::wstring& path) = 0;
  // CreateDirectoryW with no security attributes (the folder inherits its parent's).
  virtual bool CreateDirectoryW(const std::wstring& path) = 0;
  // GetFileSecurityW for the owner, the group and the DACL: the self-relative descriptor's
  // bytes, empty on failure.
  virtual std::string GetFileSecurityW(const std::wstring& path) = 0;
  // DuplicateToken at the impersonation level, which AccessCheck asks for.
  virtual bool DuplicateToken(KernelHandle token, KernelHandle& duplicate) = 0;
  // AccessCheck of `desiredAccess` against a descriptor from GetFileSecurityW, with the file
  // objects' generic mapping: false when it could not be asked; `granted` receives the answer.
  virtual bool AccessCheck(const std::string& securityDescriptor, KernelHandle token,
                           std::uint32_t desiredAccess, bool& granted) = 0;
  // SHGetKnownFolderPath of FOLDERID_RoamingAppData for the calling user: the path without a
  // trailing backslash, empty on failure.
  virtual std::wstring SHGetKnownFolderPath_RoamingAppData(std::uint32_t flags) = 0;
  // GetFinalPathNameByHandleW, normalized, with the drive letter: the path the system reached
  // the open file by, every link on the way followed ("\\?\C:\..."); empty on failure.
  virtual std::wstring GetFinalPathNameByHandleW(KernelHandle file) = 0;
  // The calling thread's last error, as the last failed file call above left it.
  virtual std::uint32_t GetLastError() = 0;
  // Sleep: the calling thread waits `milliseconds`.
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  // Whole texts, no terminating zero. The UTF code pages refuse flags and the default-character
  // question: both are left out for them, and usedDefaultChar is then false. A conversion that
  // fails returns nothing, with usedDefaultChar set when there was text to convert.
  virtual AnsiText WideCharToMultiByte(std::uint32_t codePage, std::uint32_t flags,
                                       const std::wstring& text) = 0;
  virtual std::wstring MultiByteToWideChar(std::uint32_t codePage, std::uint32_t flags,
                                           const std::string& bytes) = 0;

  virtual void ReleaseCapture() = 0;
  virtual std::intptr_t SendMessageW(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) = 0;

  // PlaySoundW; a null name plays nothing and stops whatever sound is playing.
  virtual bool PlaySoundW(const wchar_t* name, ModuleHandle module, std::uint32_t flags) = 0;
  // PlaySoundW with SND_MEMORY among the flags: `wave` holds a whole WAV file. The system
  // reads it while the sound plays, so it must stay unchanged until the sound has stopped.
  virtual bool PlaySoundW_Memory(const std::string& wave, std::uint32_t flags) = 0;

  // Options and about windows.
  virtual OpenFileResult GetOpenFileNameW(const OpenFileName& ofn) = 0;
  // Empty texts go to the system as null pointers. Returns the system's value (above 32 on
  // success).
  virtual std::intptr_t ShellExecuteW(WindowHandle owner, const std::wstring& operation,
                                      const std::wstring& file, const std::wstring& parameters,
                                      const std::wstring& directory, int showCommand) = 0;
  virtual bool MessageBeep(unsigned type) = 0;
  // CoInitializeEx with no reserved pointer; returns the HRESULT.
  virtual std::int32_t CoInitializeEx(std::uint32_t coInit) = 0;

  // One line for a debugger to show; nothing is kept when none listens.
  virtual void OutputDebugStringW(const std::wstring& text) = 0;
};

// Whether `path` names an existing file; a folder of that name does not count.
inline bool FileExists(Platform& platform, const std::wstring& path) {
  const std::uint32_t attributes = platform.GetFileAttributesW(path);
  return attributes != win::kInvalidFileAttributes &&
         (attributes & win::kFileAttributeDirectory) == 0;
}

}  // namespace nf
