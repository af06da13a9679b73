#pragma once

#include "platform/Platform.h"

namespace nf::platform {

// The real system behind the seam: each method is the system call of the same name.
class Win32Platform : public Platform {
 public:
  std::uint32_t GetVersionExA_PlatformId() override;
  SystemTime GetLocalTime() override;
  std::wstring GetLocaleInfoW(std::uint32_t lcType) override;
  std::wstring GetTimeFormatW(std::uint32_t flags, const SystemTime& time) override;
  int GetSystemMetrics(int index) override;
  int MessageBoxW(WindowHandle owner, const std::wstring& text, const std::wstring& caption,
                  unsigned type) override;
  WindowHandle GetActiveWindow() override;
  KernelHandle GetCurrentProcess() override;
  bool OpenProcessToken(KernelHandle process, std::uint32_t desiredAccess,
                        KernelHandle& token) override;
  bool LookupPrivilegeValueA(const std::string& name, Luid& luid) override;
  bool AdjustTokenPrivileges(KernelHandle token, bool disableAll, const TokenPrivileges1& newState,
                             std::uint32_t bufferLength, TokenPrivileges1* previousState,
                             std::uint32_t* returnLength) override;
  bool CloseHandle(KernelHandle handle) override;
  MutexResult CreateMutexW(const std::wstring& name) override;
  bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) override;
  bool SetSuspendState(bool hibernate, bool force, bool wakeupEventsDisabled) override;
  bool IsPwrSuspendAllowed() override;
  bool IsPwrHibernateAllowed() override;
  bool SetSystemPowerState(bool suspend, bool force) override;
  bool CallNtPowerInformation_SystemPowerCapabilities(PowerCapabilities& capabilities) override;
  KernelHandle PowerCreateRequest(const std::wstring& reason) override;
  bool PowerSetRequest(KernelHandle request, int requestType) override;
  bool PowerClearRequest(KernelHandle request, int requestType) override;
  std::uint32_t SetThreadExecutionState(std::uint32_t flags) override;
  unsigned SetErrorMode(unsigned mode) override;
  ModuleHandle LoadLibraryA(const std::string& name) override;
  ProcAddress GetProcAddress(ModuleHandle module, const std::string& name) override;
  bool FreeLibrary(ModuleHandle module) override;
  bool CallBoolProc(ProcAddress proc) override;
  std::wstring GetModuleFileNameW() override;
  std::wstring GetShortPathNameW(const std::wstring& path) override;
  std::wstring GetLongPathNameW(const std::wstring& path) override;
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
  bool CreateDirectoryW(const std::wstring& path) override;
  std::string GetFileSecurityW(const std::wstring& path) override;
  bool DuplicateToken(KernelHandle token, KernelHandle& duplicate) override;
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
  bool PlaySoundW(const wchar_t* name, ModuleHandle module, std::uint32_t flags) override;
  bool PlaySoundW_Memory(const std::string& wave, std::uint32_t flags) override;
  OpenFileResult GetOpenFileNameW(const OpenFileName& ofn) override;
  std::intptr_t ShellExecuteW(WindowHandle owner, const std::wstring& operation,
                              const std::wstring& file, const std::wstring& parameters,
                              const std::wstring& directory, int showCommand) override;
  bool MessageBeep(unsigned type) override;
  std::int32_t CoInitializeEx(std::uint32_t coInit) override;
  void OutputDebugStringW(const std::wstring& text) override;
};

}  // namespace nf::platform
