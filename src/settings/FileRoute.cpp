#include "settings/FileRoute.h"

#include "settings/AtomicSave.h"
#include "settings/EditorText.h"
#include "settings/ProfileFile.h"

namespace nf::settings {

namespace {

// More than any settings file holds; a bigger file is read cut rather than taking all memory.
constexpr std::uint32_t kMaxFileBytes = 64u << 20;
constexpr std::uint32_t kReadChunk = 64u << 10;

// The file's bytes; nothing when it cannot be opened.
std::optional<std::string> ReadBytes(Platform& platform, Patience& patience,
                                     const std::wstring& path) {
  const KernelHandle file = OpenPatiently(
      platform, patience, path, win::kGenericRead,
      win::kFileShareRead | win::kFileShareWrite | win::kFileShareDelete, win::kOpenExisting);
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

FileRoute Examine(Platform& platform, Patience& patience, const std::wstring& path) {
  FileRoute route;
  route.exists = FileExists(platform, path);
  route.codePage = platform.GetACP();
  route.bytes = route.exists ? ReadBytes(platform, patience, path) : std::string();
  if (route.bytes) route.encoding = text::Detect(*route.bytes);
  route.ownText = route.encoding != text::Encoding::kAnsi;
  return route;
}

FileRoute ExamineForSave(Platform& platform, Patience& patience, const std::wstring& path,
                         const Values& values) {
  FileRoute route = Examine(platform, patience, path);
  if (route.ownText) return route;
  route.ansiEntries = Entries(platform, route.codePage, values);
  for (const Entry& entry : route.ansiEntries)
    route.ownText = route.ownText || !ProfileTakes(entry.value);
  return route;
}

}  // namespace

FileRoute ExamineForRead(Platform& platform, const std::wstring& path) {
  Patience patience{kSavePatienceMilliseconds};
  return Examine(platform, patience, path);
}

FileRoute ExamineForSave(Platform& platform, const std::wstring& path, const Values& values) {
  Patience patience{kSavePatienceMilliseconds};
  return ExamineForSave(platform, patience, path, values);
}

std::optional<std::string> ProfileName(Platform& platform, const FileRoute& route,
                                       const std::wstring& target) {
  if (route.ownText) return std::nullopt;
  return SpelledPath(platform, route.codePage, target);
}

std::optional<Values> ReadFile(Platform& platform, const std::wstring& path) {
  const FileRoute route = ExamineForRead(platform, path);
  if (!route.exists) return std::nullopt;
  if (const auto name = ProfileName(platform, route, path))
    return ReadProfile(platform, route.codePage, *name);
  if (route.bytes) return ReadText(platform, route.codePage, *route.bytes, route.encoding);
  return Values{};
}

// The file's content with the keys set goes to a copy beside it, is flushed to the disk and
// then takes the old file's place in one step (AtomicSave.h). A settings file that is a link
// is saved where the link leads, the copy beside that file: the link stays as it was, and the
// file it leads to is replaced in one step like any other.
Saved SaveFile(Platform& platform, const std::wstring& path, const Values& values, bool quiet) {
  // A quiet save is the one made when the session ends: nobody is left to tell.
  Patience patience{quiet ? kSessionEndPatienceMilliseconds : kSavePatienceMilliseconds};
  const std::wstring file = FileReached(platform, path);
  const FileRoute route = ExamineForSave(platform, patience, file, values);
  // Writing the file anew without its old content would lose the user's own lines.
  if (!route.bytes) return Saved::kFailed;
  const std::string& original = *route.bytes;
  bool all = true;
  for (const Key& key : kKeys) all = all && !LeftOut(key, values);
  const auto edited = [&] {
    if (route.encoding == text::Encoding::kAnsi) return StoreAnsiText(original, route.ansiEntries);
    return StoreUnicodeText(original, route.encoding, values);
  };
  // Into `target` by the route's writer: the profile functions, into a file that exists, and
  // then its content goes to the disk; or our own text, as the whole content.
  const auto writeInto = [&](const std::wstring& target, std::uint32_t disposition) {
    if (const auto name = ProfileName(platform, route, target)) {
      const bool stored = StoreProfile(platform, *name, route.ansiEntries, quiet);
      all = all && stored;
      return (stored || quiet) && WriteThrough(platform, patience, target, nullptr,
                                               win::kOpenExisting) == Written::kDone;
    }
    const std::string bytes = edited();
    return WriteThrough(platform, patience, target, &bytes, disposition) == Written::kDone;
  };

  bool ok = false;
  if (const std::optional<Copy> copy = MakeCopy(platform, file)) {
    // Our own text is written into the copy at once; the profile functions need it there first.
    const std::string first = route.ownText ? edited() : original;
    ok = WriteAndClose(platform, copy->file, &first) == Written::kDone &&
         (route.ownText || writeInto(copy->path, win::kTruncateExisting)) &&
         PutInPlace(platform, patience, copy->path, file);
    if (!ok) platform.DeleteFileW(copy->path);
  } else {
    ok = writeInto(file, route.exists ? win::kTruncateExisting : win::kCreateAlways);
  }
  if (!ok) return Saved::kFailed;
  return all ? Saved::kAll : Saved::kSome;
}

}  // namespace nf::settings
