#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "platform/TimeOfDay.h"

namespace nf::test {

// Records every call the behaviour makes into the system, one line per call with its
// arguments in `calls`, and answers from a script. The reads of the clock and of the screen's
// size are kept apart (localTimeReads, systemMetricsAsked): the clock is read on every tick,
// and the lines show what the program does rather than how often it looks.
class FakePlatform : public Platform {
 public:
  // Answers.
  std::uint32_t platformId = win::kVerPlatformWin32Nt;
  SystemTime now{2026, 12, 2, 15, 10, 0, 0, 0};
  std::wstring timeSeparator = L":";
  // The user's time format: 24-hour with two-digit hours ("23:30"), or 12-hour with an AM/PM
  // mark ("11:30 PM"); both with timeSeparator. An empty answer when formatTimeFails.
  bool twelveHourTime = false;
  bool formatTimeFails = false;
  int screenWidth = 1280;
  int screenHeight = 800;
  // Answers of message boxes in the order they are asked; IDOK when the script runs out.
  std::deque<int> messageBoxAnswers;

  // Power and session answers.
  bool openTokenSucceeds = true;
  bool lookupPrivilegeSucceeds = true;
  bool adjustSucceeds = true;
  bool exitWindowsSucceeds = true;
  bool suspendAllowed = true;
  bool hibernateAllowed = true;
  bool user32Loads = true;
  bool hasLockWorkStation = true;
  static constexpr KernelHandle kProcess = 0xFFFF;
  static constexpr KernelHandle kToken = 0x70;
  static constexpr ModuleHandle kUser32 = 0x7700;
  static constexpr ProcAddress kLockWorkStation = 0x7710;
  // The privilege set AdjustTokenPrivileges received.
  TokenPrivileges1 adjustedPrivileges;

  // What the machine can do, as CallNtPowerInformation(SystemPowerCapabilities) reports it; by
  // default a machine with S3 and a full hibernation file, which agrees with the answers above.
  PowerCapabilities capabilities{.systemS3 = true,
                                 .systemS4 = true,
                                 .hiberFilePresent = true,
                                 .hiberFileType = 0x02};  // HIBERFILE_TYPE_FULL
  bool capabilitiesAnswer = true;
  // What SetSuspendState returns for a sleep and for a hibernation.
  bool suspendSucceeds = true;
  bool hibernateSucceeds = true;
  // The kinds of machine Windows 10 and 11 run on, each with every power answer as Windows
  // gives it there.
  enum class Machine {
    S3Only,                        // S3 sleep, hibernation off
    ModernStandby,                 // S0 low-power idle only: IsPwrSuspendAllowed says no
    ModernStandbyWithHibernation,  // and a full hibernation file
    ReducedHiberFile,              // S3, and a hibernation file for fast start-up only
    NoSleepStates,                 // neither (a virtual machine, say)
  };
  void BeA(Machine machine);

  // Power requests and the thread's execution state. Without them (before Windows 7)
  // PowerCreateRequest fails as the seam does where kernel32 lacks it.
  bool hasPowerRequests = true;
  static constexpr KernelHandle kFirstPowerRequest = 0x900;
  bool powerSetRequestSucceeds = true;
  // The requests created and not yet closed: handle -> how many system-required sets it holds.
  std::map<KernelHandle, int> powerRequests;
  std::uint32_t executionState = 0;  // the thread's continuous state
  // Whether anything keeps the machine from its idle sleep: a system-required request or a
  // continuous system-required execution state.
  bool KeptAwake() const;
  // How many system-required holds there are in all.
  int SystemRequiredHolds() const;

  // Files (settings): the executable's path, the ANSI code page, and an in-memory file system
  // that the profile functions work on (path -> bytes; folders hold nothing).
  std::wstring modulePath = L"C:\\Tools\\Nightfold.exe";
  std::uint32_t acp = 1252;
  std::map<std::wstring, std::string> files;
  std::set<std::wstring> folders;
  // Short (8.3) names of folders (and of files, the executable's say): long path -> short path.
  std::map<std::wstring, std::wstring> shortFolders;
  // Other spellings of a folder (another drive letter, a symbolic link, a junction): the
  // spelling -> the folder it reaches.
  std::map<std::wstring, std::wstring> links;
  // The path the system reaches through a short name or a link (the fake's files are kept
  // under these paths).
  std::wstring LongPath(const std::wstring& path) const;
  // Symbolic links to files, as the file system keeps them: the link's path -> the path it
  // leads to (which need not exist). A link is an entry of its own in its folder, with the
  // reparse-point attribute; opening it by name reaches its target, as do the profile
  // functions; CREATE_NEW fails on it (ERROR_FILE_EXISTS) whether its target exists or not;
  // a rename or delete acts on the link itself, never on its target.
  std::map<std::wstring, std::wstring> fileLinks;
  // As Wine 8 shows a Unix symbolic link (measured): with the attributes of what it leads to (a
  // plain file's, or none when it leads nowhere), and deleted by deleting that.
  bool linksAsWineShowsThem = false;
  // Files another program (a virus scanner, the indexer) holds open with the sharing it
  // allows: an open that asks for what it does not share, or that does not share reading with
  // it, fails with `error`, as do a rename and a delete of the file while it does not share
  // deleting; every failure lets go once, and after `refusals` of them it has closed the file.
  // ERROR_ACCESS_DENIED is what a file being deleted answers: every open and rename fails.
  struct HeldFile {
    std::size_t refusals = 1;
    std::uint32_t error = win::kErrorSharingViolation;
    std::uint32_t shares = 0;
  };
  std::map<std::wstring, HeldFile> heldFiles;
  // What GetLastError answers: set by each failed file call.
  std::uint32_t lastError = 0;
  // The time the program slept in all; Sleep passes no real time.
  std::uint64_t sleptMilliseconds = 0;
  // Writes of these keys fail (byte-exact key).
  std::set<std::string> failingKeys;
  // A stored value longer than this keeps only its first bytes, as Wine does past 64 KiB.
  std::size_t storedValueLimit = std::numeric_limits<std::size_t>::max();

  // Folders where no file can be created, renamed or deleted; the files already in them can
  // still be written unless they are read-only themselves.
  std::set<std::wstring> readOnlyFolders;
  std::set<std::wstring> readOnlyFiles;
  // The user's roaming application-data folder as SHGetKnownFolderPath names it; empty: the
  // call fails. Windows makes it when asked with KF_FLAG_CREATE.
  std::wstring roamingAppData = L"C:\\Users\\Ada\\AppData\\Roaming";
  // The impersonation token DuplicateToken gives, the only kind AccessCheck takes.
  static constexpr KernelHandle kImpersonationToken = 0x71;
  // Power fails after this many calls that change a file (WriteFile, WritePrivateProfileStringA,
  // MoveFileExW, DeleteFileW): the failing call keeps only the first half of what it would have
  // written (a profile write rewrites the whole file), and nothing changes after it.
  std::size_t changesBeforePowerLoss = std::numeric_limits<std::size_t>::max();
  bool powerLost = false;
  // Files the program has open: handle -> path and position.
  struct OpenFile {
    std::wstring path;
    std::size_t position = 0;
    bool write = false;
  };
  std::map<KernelHandle, OpenFile> openFiles;

  // What was asked.
  struct MessageBoxCall {
    WindowHandle owner;
    std::wstring text;
    std::wstring caption;
    unsigned type;
  };
  std::vector<MessageBoxCall> messageBoxes;
  // Runs while a message box is open, before it is answered.
  std::function<void()> whileMessageBox;
  std::vector<std::string> calls;

  void SetTime(int hour, int minute, int second = 0, int millisecond = 0) {
    now.hour = static_cast<std::uint16_t>(hour);
    now.minute = static_cast<std::uint16_t>(minute);
    now.second = static_cast<std::uint16_t>(second);
    now.milliseconds = static_cast<std::uint16_t>(millisecond);
  }
  void SetTime(Millis t) {
    const Hms hms = SplitTime(t);
    SetTime(hms.hour, hms.minute, hms.second, hms.millisecond);
  }
  Millis Now() const { return TimeOfDay(now); }
  // Calls whose line starts with `prefix`, in order.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
  int localTimeReads = 0;
  std::vector<int> systemMetricsAsked;
  // The calls to the named functions, in order: a test names the calls it watches, so a new
  // call elsewhere neither breaks it nor slips past it unseen.
  std::vector<std::string> CallsOf(std::initializer_list<std::string_view> functions) const;

  std::uint32_t GetVersionExA_PlatformId() override;
  SystemTime GetLocalTime() override;
  std::wstring GetLocaleInfoW(std::uint32_t lcType) override;
  std::wstring GetTimeFormatW(std::uint32_t flags, const SystemTime& time) override;
  int GetSystemMetrics(int index) override;
  int MessageBoxW(WindowHandle owner, const std::wstring& text, const std::wstring& caption,
                  unsigned type) override;
  WindowHandle GetActiveWindow() override;
  WindowHandle activeWindow = 0;  // what GetActiveWindow answers
  KernelHandle GetCurrentProcess() override;
  bool OpenProcessToken(KernelHandle process, std::uint32_t desiredAccess,
                        KernelHandle& token) override;
  bool LookupPrivilegeValueA(const std::string& name, Luid& luid) override;
  bool AdjustTokenPrivileges(KernelHandle token, bool disableAll, const TokenPrivileges1& newState,
                             std::uint32_t bufferLength, TokenPrivileges1* previousState,
                             std::uint32_t* returnLength) override;
  bool CloseHandle(KernelHandle handle) override;
  // Named mutexes as the session's namespace has them: those another copy of this user made
  // (opened again with ERROR_ALREADY_EXISTS), and those a copy of higher integrity or another
  // user made, which this one may not open (no handle, ERROR_ACCESS_DENIED). A mutex this
  // copy makes goes into `mutexes` and leaves with its last handle.
  std::set<std::wstring> mutexes;
  std::set<std::wstring> deniedMutexes;
  std::map<KernelHandle, std::wstring> openMutexes;
  MutexResult CreateMutexW(const std::wstring& name) override;
  bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) override;
  bool SetSuspendState(bool hibernate, bool force, bool wakeupEventsDisabled) override;
  bool IsPwrSuspendAllowed() override;
  bool IsPwrHibernateAllowed() override;
  bool SetSystemPowerState(bool suspend, bool force) override;
  bool CallNtPowerInformation_SystemPowerCapabilities(PowerCapabilities& answer) override;
  KernelHandle PowerCreateRequest(const std::wstring& reason) override;
  bool PowerSetRequest(KernelHandle request, int requestType) override;
  bool PowerClearRequest(KernelHandle request, int requestType) override;
  std::uint32_t SetThreadExecutionState(std::uint32_t flags) override;
  unsigned SetErrorMode(unsigned mode) override;
  unsigned errorMode = 0;  // the process's mode as SetErrorMode finds it
  ModuleHandle LoadLibraryA(const std::string& name) override;
  ProcAddress GetProcAddress(ModuleHandle module, const std::string& name) override;
  bool FreeLibrary(ModuleHandle module) override;
  bool CallBoolProc(ProcAddress proc) override;
  std::wstring GetModuleFileNameW() override;
  std::wstring GetShortPathNameW(const std::wstring& path) override;
  // Short names spelled long; the fake does not ask that the path exists.
  std::wstring GetLongPathNameW(const std::wstring& path) override;
  // A folder's or file's identity: the drive's serial and the index of the path the system
  // reaches. Folders open (with kFileFlagBackupSemantics) when they are in `folders`, hold a
  // file, or hold the executable.
  bool GetFileInformationByHandle(KernelHandle file, FileIdentity& identity) override;
  std::uint32_t GetFileAttributesW(const std::wstring& path) override;
  ProfileString GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                         const std::string& defaultValue, std::uint32_t bufferSize,
                                         const std::string& fileName) override;
  bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                  const std::string& value, const std::string& fileName) override;
  std::uint32_t GetACP() override;
  KernelHandle CreateFileW(const std::wstring& path, std::uint32_t desiredAccess,
                           std::uint32_t shareMode, std::uint32_t creationDisposition,
                           std::uint32_t flagsAndAttributes) override;
  bool ReadFile(KernelHandle file, std::uint32_t bytesToRead, std::string& bytes) override;
  bool WriteFile(KernelHandle file, const std::string& bytes, std::uint32_t& written) override;
  bool FlushFileBuffers(KernelHandle file) override;
  bool MoveFileExW(const std::wstring& from, const std::wstring& to, std::uint32_t flags) override;
  bool DeleteFileW(const std::wstring& path) override;
  // Fails where a file or folder of that name is, and where its parent is missing or may not
  // be written, as Windows does.
  bool CreateDirectoryW(const std::wstring& path) override;
  // A descriptor that stands for the folder or file; empty when there is nothing of that name.
  std::string GetFileSecurityW(const std::wstring& path) override;
  bool DuplicateToken(KernelHandle token, KernelHandle& duplicate) override;
  // FILE_ADD_FILE is granted where a file may be created (not in readOnlyFolders); a primary
  // token is refused, as Windows refuses it (ERROR_NO_IMPERSONATION_TOKEN).
  bool AccessCheck(const std::string& securityDescriptor, KernelHandle token,
                   std::uint32_t desiredAccess, bool& granted) override;
  std::wstring SHGetKnownFolderPath_RoamingAppData(std::uint32_t flags) override;
  std::wstring GetFinalPathNameByHandleW(KernelHandle file) override;
  std::uint32_t GetLastError() override;
  void Sleep(std::uint32_t milliseconds) override;
  AnsiText WideCharToMultiByte(std::uint32_t codePage, std::uint32_t flags,
                               const std::wstring& text) override;
  std::wstring MultiByteToWideChar(std::uint32_t codePage, std::uint32_t flags,
                                   const std::string& bytes) override;
  void ReleaseCapture() override;
  std::intptr_t SendMessageW(WindowHandle window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) override;

  // Sound: the answer of every PlaySoundW call; each call is recorded as
  // "PlaySoundW(<name or NULL>, <flags>)", with the module in between when one is given.
  bool playSoundSucceeds = true;
  bool PlaySoundW(const wchar_t* name, ModuleHandle module, std::uint32_t flags) override;
  // Recorded as "PlaySoundW(<N bytes>, <flags>)"; the bytes of the last one are kept.
  std::string playedFromMemory;
  bool PlaySoundW_Memory(const std::string& wave, std::uint32_t flags) override;

  // Options and about windows. The file-open dialog answers from a script: a path for a
  // confirmed dialog, nothing for a cancelled one (cancelled once the script runs out). Each
  // dialog request and shell call is kept whole, and every call is also a line in `calls`.
  std::deque<std::optional<std::wstring>> openFileAnswers;
  std::vector<OpenFileName> openFileRequests;
  struct ShellExecuteCall {
    WindowHandle owner;
    std::wstring operation, file, parameters, directory;
    int showCommand;
    friend bool operator==(const ShellExecuteCall&, const ShellExecuteCall&) = default;
  };
  std::vector<ShellExecuteCall> shellExecutes;
  std::intptr_t shellExecuteResult = 42;  // any value above 32 means success
  OpenFileResult GetOpenFileNameW(const OpenFileName& ofn) override;
  std::intptr_t ShellExecuteW(WindowHandle owner, const std::wstring& operation,
                              const std::wstring& file, const std::wstring& parameters,
                              const std::wstring& directory, int showCommand) override;
  bool MessageBeep(unsigned type) override;
  // COM per thread as the system keeps it: S_OK the first time, S_FALSE after.
  bool comInitialised = false;
  std::int32_t CoInitializeEx(std::uint32_t coInit) override;
  void OutputDebugStringW(const std::wstring& text) override;

 private:
  KernelHandle nextHandle_ = 0x500;
  std::set<std::wstring> madeMutexes_;
  // The paths GetFileSecurityW's descriptors stand for, by descriptor.
  std::map<std::string, std::wstring> descriptors_;
  // The access the process token was last opened with.
  std::uint32_t tokenAccess_ = 0;
  // Whether a change may still happen; counts it, and loses power at the scripted one.
  bool Change();
  // Short names spelled long, without following links.
  std::wstring ExpandShortNames(const std::wstring& path) const;
  // Whether the folder exists as far as the fake knows.
  bool FolderExists(const std::wstring& folder) const;
  // Whether a file can be created at `path` or written there.
  bool MayCreate(const std::wstring& path) const;
  bool MayWrite(const std::wstring& path) const;
  // Whether the file calls refuse `path` for its length (ERROR_PATH_NOT_FOUND).
  static bool TooLongWithoutPrefix(const std::wstring& path);
  // The file a path reaches once the links to files on the way are followed.
  std::wstring Reached(const std::wstring& path) const;
  // Whether a holder of `path` refuses the call now (it then lets go once), with lastError set.
  bool HolderRefuses(const std::wstring& path, bool conflicts);
  // Fails a file call with `error`.
  template <typename T>
  T Fail(std::uint32_t error, T result) {
    lastError = error;
    return result;
  }
};

// UTF-8 of a wide text, for readable call lines and failure messages.
std::string Narrow(const std::wstring& text);

}  // namespace nf::test
