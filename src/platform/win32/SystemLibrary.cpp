#include "platform/win32/SystemLibrary.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace nf::platform::win32 {

HMODULE LoadWithSystemDependencies(const wchar_t* file) {
  if (const HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
    return module;
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  return LoadLibraryW(file);
}

HMODULE LoadFromSystemFolder(const wchar_t* library) {
  // Only the system's copy: a DLL of the same name beside the exe or in the current folder is
  // never picked up.
  wchar_t folder[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, n) + L"\\" + library;
  return LoadWithSystemDependencies(path.c_str());
}

// Loaded libraries by name: a DLL is loaded once, whichever of its functions comes first.
HMODULE LoadSystemLibrary(const wchar_t* library) {
  static std::mutex guard;
  static std::vector<std::pair<std::wstring, HMODULE>> loaded;
  const std::lock_guard lock(guard);
  for (const auto& [name, module] : loaded)
    if (name == library) return module;
  const HMODULE module = LoadFromSystemFolder(library);
  // A failed load is not remembered: the next use tries again and sets the error again.
  if (module) loaded.emplace_back(library, module);
  return module;
}

FARPROC SystemProc(const wchar_t* library, const char* function) {
  const HMODULE module = LoadSystemLibrary(library);
  if (!module) return nullptr;
  return GetProcAddress(module, function);
}

}  // namespace nf::platform::win32
