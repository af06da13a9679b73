#include "settings/AtomicSave.h"

#include <utility>
#include <vector>

#include "platform/Paths.h"
#include "settings/EditorText.h"
#include "settings/IniText.h"
#include "settings/ProfileFile.h"
#include "settings/ValueForm.h"

namespace nf::settings {

namespace {

// More than any settings file holds; a bigger file is read cut rather than taking all memory.
constexpr std::uint32_t kMaxFileBytes = 64u << 20;
constexpr std::uint32_t kReadChunk = 64u << 10;

enum class Written { kDone, kFailed, kNotOpened };

// Writes `bytes` as the whole content of `path` (when given; the file is opened with
// `disposition`) and makes sure the file's content is on the disk before it returns.
Written WriteThrough(Platform& platform, const std::wstring& path, const std::string* bytes,
                     std::uint32_t disposition) {
  const KernelHandle file =
      platform.CreateFileW(path, win::kGenericWrite, 0, disposition, win::kFileAttributeNormal);
  if (file == kInvalidHandleValue) return Written::kNotOpened;
  bool ok = true;
  if (bytes && !bytes->empty()) {
    std::uint32_t written = 0;
    ok = platform.WriteFile(file, *bytes, written) && written == bytes->size();
  }
  ok = ok && platform.FlushFileBuffers(file);
  return platform.CloseHandle(file) && ok ? Written::kDone : Written::kFailed;
}

// The copy a save of the settings file at `path` writes before it puts it in place. The name
// is the program's own and plain ASCII, so that the profile functions can always spell it, and
// it is the same at every save of one settings file: a copy that a save cut short left behind
// is written over and put in place by the next save, and never lingers. Each settings file in a
// folder has a copy of its own name, and only one copy of the program runs per settings file,
// so no save running elsewhere can be using this one.
std::wstring CopyPathFor(const std::wstring& path) {
  std::wstring folder = FolderOf(path);
  if (folder.back() != L'\\') folder += L'\\';
  return folder + L"Nightfold-save-" + HexDigits(FoldedHash(FileNameOf(path)), 8) + L".tmp";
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

// The file's content with the keys set goes to a copy beside it (CopyPathFor), is flushed to
// the disk and then takes the old file's place in one step. When no copy can be made beside the
// file (a folder the user may not write holding a settings file the user may), the file is
// written where it is instead: a settings file that can be written is always written.
//
// ANSI files are written by the profile functions, as always. Files in UTF-8 or UTF-16, a value
// too long for the profile functions (only a path can be), and a folder whose name neither the
// code page nor a short name can spell get the same edit from our own text (EditorText.h), in
// the file's own encoding.
Saved Save(Platform& platform, const std::wstring& path, const Values& values, bool quiet) {
  const std::uint32_t codePage = platform.GetACP();
  const bool exists = FileExists(platform, path);
  std::string original;
  if (exists) {
    // Writing the file anew without its old content would lose the user's own lines.
    auto bytes = ReadBytes(platform, path);
    if (!bytes) return Saved::kFailed;
    original = std::move(*bytes);
  }
  const text::Encoding encoding = text::Detect(original);
  const std::vector<Entry> entries = Entries(platform, codePage, values);
  bool ownText = encoding != text::Encoding::kAnsi;
  for (const Entry& entry : entries) ownText = ownText || !ProfileTakes(entry.value);
  bool all = true;
  for (const Entry& entry : entries) all = all && !entry.leftOut;
  const auto edited = [&] { return StoreText(original, encoding, entries, values); };
  // The profile functions write into `target`, which exists, by its ANSI name; then its content
  // goes to the disk.
  const auto storeProfile = [&](const std::wstring& target, const std::string& spelled) {
    const bool stored = StoreProfile(platform, spelled, entries, quiet);
    all = all && stored;
    return (stored || quiet) &&
           WriteThrough(platform, target, nullptr, win::kOpenExisting) == Written::kDone;
  };

  const std::wstring copy = CopyPathFor(path);
  const std::string first = ownText ? edited() : original;
  const Written made = WriteThrough(platform, copy, &first, win::kCreateAlways);
  bool ok = made == Written::kDone;
  if (made == Written::kNotOpened) {
    std::optional<std::string> spelled;
    if (!ownText) spelled = SpelledPath(platform, codePage, path);
    if (spelled) {
      ok = storeProfile(path, *spelled);
    } else {
      const std::string bytes = edited();
      ok = WriteThrough(platform, path, &bytes,
                        exists ? win::kTruncateExisting : win::kCreateAlways) == Written::kDone;
    }
    if (!ok) return Saved::kFailed;
    return all ? Saved::kAll : Saved::kSome;
  }
  if (ok && !ownText) {
    if (const auto spelled = SpelledPath(platform, codePage, copy)) {
      ok = storeProfile(copy, *spelled);
    } else {
      const std::string bytes = edited();
      ok = WriteThrough(platform, copy, &bytes, win::kCreateAlways) == Written::kDone;
    }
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
