// checkversion: reads an executable's version resource the way Explorer's Properties does
// (GetFileVersionInfoW, then the strings under the language and code page that "Translation"
// names) and compares it with the version the build was configured with; so does the
// application manifest's own version, and the manifest declares the display-scale awareness.
//
// Usage: checkversion <exe> <product name> <version> <original file name>
// <version> is the CMake project version (1 to 4 numbers); the binary file and product
// versions must equal it with missing parts as 0, the string ones must equal it as written.
// Exit code 0 when everything matches, 1 on any mismatch (each one reported), 2 bad usage.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

void Report(bool ok, const wchar_t* what, const std::wstring& expected,
            const std::wstring& actual) {
  if (ok) {
    std::fwprintf(stdout, L"ok   %ls: %ls\n", what, actual.c_str());
  } else {
    std::fwprintf(stdout, L"FAIL %ls: expected \"%ls\", got \"%ls\"\n", what, expected.c_str(),
                  actual.c_str());
    ++g_failures;
  }
}

// "1.2.3" -> {1, 2, 3, 0}; false when it is not 1 to 4 dot-separated numbers below 65536.
bool ParseVersion(const std::wstring& text, WORD parts[4]) {
  parts[0] = parts[1] = parts[2] = parts[3] = 0;
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t dot = text.find(L'.', start);
    const std::wstring piece = text.substr(start, dot == std::wstring::npos ? dot : dot - start);
    if (piece.empty() || piece.size() > 5 || piece.find_first_not_of(L"0123456789") != piece.npos)
      return false;
    const unsigned long value = std::wcstoul(piece.c_str(), nullptr, 10);
    if (value > 0xFFFF) return false;
    parts[i] = static_cast<WORD>(value);
    if (dot == std::wstring::npos) return true;
    start = dot + 1;
  }
  return false;  // a fifth part
}

// The exe's application manifest (resource 1 of type RT_MANIFEST) as text; empty when absent.
std::string ManifestOf(const std::wstring& exe) {
  const HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return {};
  std::string text;
  if (const HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    if (const HGLOBAL loaded = LoadResource(module, info)) {
      text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, info));
    }
  }
  FreeLibrary(module);
  return text;
}

// The value of `attribute` in the element that starts with `element`.
std::wstring AttributeOf(const std::string& xml, const std::string& element,
                         const std::string& attribute) {
  const size_t at = xml.find(element);
  if (at == std::string::npos) return L"(no element)";
  const size_t end = xml.find('>', at);
  const size_t name = xml.find(" " + attribute + "=\"", at);
  if (name == std::string::npos || name > end) return L"(no attribute)";
  const size_t start = name + attribute.size() + 3;
  const std::string value = xml.substr(start, xml.find('"', start) - start);
  return std::wstring(value.begin(), value.end());
}

std::wstring Quad(DWORD ms, DWORD ls) {
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%u.%u.%u.%u", HIWORD(ms), LOWORD(ms), HIWORD(ls), LOWORD(ls));
  return buf;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 5) {
    std::fwprintf(stderr,
                  L"usage: checkversion <exe> <product name> <version> <original file name>\n");
    return 2;
  }
  const std::wstring exe = argv[1], product = argv[2], version = argv[3], original = argv[4];
  WORD want[4];
  if (!ParseVersion(version, want)) {
    std::fwprintf(stderr, L"checkversion: \"%ls\" is not a version\n", version.c_str());
    return 2;
  }

  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  if (size == 0) {
    std::fwprintf(stdout, L"FAIL %ls has no version resource (error %lu)\n", exe.c_str(),
                  GetLastError());
    return 1;
  }
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfoW(exe.c_str(), 0, size, data.data())) {
    std::fwprintf(stdout, L"FAIL GetFileVersionInfoW (error %lu)\n", GetLastError());
    return 1;
  }

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &len) ||
      len < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != VS_FFI_SIGNATURE) {
    std::fwprintf(stdout, L"FAIL no fixed file information\n");
    return 1;
  }
  const DWORD want_ms = MAKELONG(want[1], want[0]), want_ls = MAKELONG(want[3], want[2]);
  Report(fixed->dwFileVersionMS == want_ms && fixed->dwFileVersionLS == want_ls,
         L"binary file version", Quad(want_ms, want_ls),
         Quad(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
  Report(fixed->dwProductVersionMS == want_ms && fixed->dwProductVersionLS == want_ls,
         L"binary product version", Quad(want_ms, want_ls),
         Quad(fixed->dwProductVersionMS, fixed->dwProductVersionLS));

  // The shell reads the strings under the first language and code page listed here.
  struct Translation {
    WORD language;
    WORD code_page;
  };
  Translation* translations = nullptr;
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translations), &len) ||
      len < sizeof(Translation)) {
    std::fwprintf(stdout, L"FAIL no VarFileInfo\\Translation\n");
    return 1;
  }
  wchar_t block[64];
  std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations[0].language,
                translations[0].code_page);

  const struct {
    const wchar_t* key;
    std::wstring expected;
  } strings[] = {
      {L"ProductName", product},
      {L"FileVersion", version},
      {L"ProductVersion", version},
      {L"OriginalFilename", original},
  };
  for (const auto& s : strings) {
    const std::wstring path = std::wstring(block) + s.key;
    wchar_t* value = nullptr;
    std::wstring actual = L"(missing)";
    if (VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &len) &&
        value != nullptr) {
      actual.assign(value, wcsnlen(value, len));
    }
    Report(actual == s.expected, path.c_str(), s.expected, actual);
  }

  // Shown as "File description" and by Task Manager; its text is free, but it must be there.
  wchar_t* description = nullptr;
  const std::wstring description_path = std::wstring(block) + L"FileDescription";
  const bool has_description = VerQueryValueW(data.data(), description_path.c_str(),
                                              reinterpret_cast<void**>(&description), &len) &&
                               description != nullptr && len > 1;
  Report(has_description, description_path.c_str(), L"(any text)",
         has_description ? std::wstring(description) : L"(missing)");

  // One version number: the manifest's assembly identity carries the same one.
  const std::string manifest = ManifestOf(exe);
  const std::wstring assembly =
      AttributeOf(manifest, "<assemblyIdentity type=\"win32\" name=\"Nightfold.", "version");
  Report(assembly == Quad(want_ms, want_ls), L"manifest assembly version", Quad(want_ms, want_ls),
         assembly);
  // Drawn at each monitor's scale by the program itself, never stretched by the system.
  for (const wchar_t* declaration : {L"<dpiAware>true/pm</dpiAware>",
                                     L"<dpiAwareness>PerMonitorV2, PerMonitor</dpiAwareness>"}) {
    const std::wstring wide(declaration);
    const bool found = manifest.find(std::string(wide.begin(), wide.end())) != std::string::npos;
    Report(found, L"manifest", wide, found ? wide : L"(missing)");
  }

  return g_failures == 0 ? 0 : 1;
}
