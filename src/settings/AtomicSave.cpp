#include "settings/AtomicSave.h"

#include <utility>
#include <vector>

#include "settings/EditorText.h"
#include "settings/IniText.h"
#include "settings/ProfileFile.h"
#include "settings/ValueForm.h"

namespace nf::settings {

namespace {

// More than any settings file holds; a bigger file is read cut rather than taking all memory.
constexpr std::uint32_t kMaxFileBytes = 64u << 20;
constexpr std::uint32_t kReadChunk = 64u << 10;

// Writes `bytes` as the whole content of `path` (when given) and makes sure the file's content
// is on the disk before it returns.
bool WriteThrough(Platform& platform, const std::wstring& path, const std::string* bytes) {
  const KernelHandle file = platform.CreateFileW(path, win::kGenericWrite, 0,
                                                 bytes ? win::kCreateAlways : win::kOpenExisting,
                                                 win::kFileAttributeNormal);
  if (file == kInvalidHandleValue) return false;
  bool ok = true;
  if (bytes && !bytes->empty()) {
    std::uint32_t written = 0;
    ok = platform.WriteFile(file, *bytes, written) && written == bytes->size();
  }
  ok = ok && platform.FlushFileBuffers(file);
  return platform.CloseHandle(file) && ok;
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"\\");
  if (separator == std::wstring::npos) return L".";
  // "C:\x.ini": the folder is the root, which needs its separator.
  if (separator == 2 && path[1] == L':') return path.substr(0, 3);
  return path.substr(0, separator);
}

}  // namespace

std::optional<std::string> ReadBytes(Platform& platform, const std::wstring& path) {
  const KernelHandle file = platform.CreateFileW(
      path, win::kGenericRead, win::kFileShareRead | win::kFileShareWrite | win::kFileShareDelete,
      win::kOpenExisting, win::kFileAttributeNormal);
  if (file == kInvalidHandleValue) return std::nullopt;
  std::string bytes;
  std::string chunk;
  bool ok = true;
  while (bytes.size() < kMaxFileBytes) {
    ok = platform.ReadFile(file, kReadChunk, chunk);
    if (!ok || chunk.empty()) break;
    bytes += chunk;
  }
  platform.CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

// The file's content with the keys set goes to a new file beside it (whose plain ASCII name the
// profile functions can always spell), is flushed to the disk and then takes the old file's
// place in one step.
//
// ANSI files are written by the profile functions, as always, into the copy. Files in UTF-8 or
// UTF-16, a value too long for the profile functions (only a path can be), and a folder whose
// name neither the code page nor a short name can spell get the same edit from our own text
// (EditorText.h), in the file's own encoding.
Saved Save(Platform& platform, const std::wstring& path, const Values& values, bool quiet) {
  const std::uint32_t codePage = platform.GetACP();
  std::string original;
  if (FileExists(platform, path)) {
    // Writing the file anew without its old content would lose the user's own lines.
    auto bytes = ReadBytes(platform, path);
    if (!bytes) return Saved::kFailed;
    original = std::move(*bytes);
  }
  const text::Encoding encoding = text::Detect(original);
  const std::vector<Entry> entries = Entries(platform, codePage, values);

  const std::wstring copy = platform.GetTempFileNameW(FolderOf(path), L"nf", 0);
  if (copy.empty()) return Saved::kFailed;
  std::optional<std::string> spelled;
  bool ownText = encoding != text::Encoding::kAnsi;
  for (const Entry& entry : entries) ownText = ownText || !ProfileTakes(entry.value);
  if (!ownText) {
    spelled = SpelledPath(platform, codePage, copy);
    ownText = !spelled;
  }

  bool ok = true;
  bool all = true;
  for (const Entry& entry : entries) all = all && !entry.leftOut;
  if (ownText) {
    const std::string bytes = StoreText(original, encoding, entries, values);
    ok = WriteThrough(platform, copy, &bytes);
  } else {
    ok = WriteThrough(platform, copy, &original);
    if (ok) {
      const bool stored = StoreProfile(platform, *spelled, entries, quiet);
      all = all && stored;
      ok = stored || quiet;
    }
    ok = ok && WriteThrough(platform, copy, nullptr);
  }
  ok = ok &&
       platform.MoveFileExW(copy, path, win::kMoveFileReplaceExisting | win::kMoveFileWriteThrough);
  if (!ok) {
    platform.DeleteFileW(copy);
    return Saved::kFailed;
  }
  return all ? Saved::kAll : Saved::kSome;
}

}  // namespace nf::settings
