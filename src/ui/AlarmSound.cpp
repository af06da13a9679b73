#include "ui/AlarmSound.h"

#include <utility>

namespace nf::ui {

namespace {

bool IsLong(const std::wstring& path) { return path.size() > AlarmSound::kLongestPlainPath; }

}  // namespace

std::wstring ExtendedPath(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\", 0) == 0) return path;
  if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
  const bool driveAbsolute = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
  return driveAbsolute ? L"\\\\?\\" + path : path;
}

bool AlarmSound::Exists(const std::wstring& path) const {
  return FileExists(platform_, IsLong(path) ? ExtendedPath(path) : path);
}

bool AlarmSound::TakenByName(const std::wstring& path) const {
  if (path.size() > kLongestNamedPath) return false;
  // Best fit would spell "ş" as "s" and so name another file.
  return !platform_.WideCharToMultiByte(platform_.GetACP(), win::kWcNoBestFitChars, path)
              .usedDefaultChar;
}

bool AlarmSound::ReadWhole(const std::wstring& path, std::string& bytes) const {
  const KernelHandle file =
      platform_.CreateFileW(ExtendedPath(path), win::kGenericRead, win::kFileShareRead,
                            win::kOpenExisting, win::kFileAttributeNormal);
  if (file == kInvalidHandleValue) return false;
  constexpr std::uint32_t kChunk = 1u << 20;
  bool ok = true;
  for (std::string chunk;;) {
    if (!platform_.ReadFile(file, kChunk, chunk)) {
      ok = false;
      break;
    }
    if (chunk.empty()) break;
    if (bytes.size() + chunk.size() > kLargestInMemory) {
      ok = false;
      break;
    }
    bytes += chunk;
  }
  platform_.CloseHandle(file);
  return ok && !bytes.empty();
}

void AlarmSound::Play(const std::wstring& path, bool loop) {
  const std::uint32_t repeat = loop ? win::kSndLoop : 0;
  std::string wave;
  if (!TakenByName(path) && ReadWhole(path, wave)) {
    platform_.PlaySoundW_Memory(wave, win::kSndMemory | repeat | win::kSndAsync);
  } else {
    platform_.PlaySoundW(path.c_str(), 0, win::kSndFilename | repeat | win::kSndAsync);
  }
  // Starting a sound has stopped the one before, so its memory can go now.
  playing_ = std::move(wave);
}

void AlarmSound::Stop() {
  platform_.PlaySoundW(nullptr, 0, 0);
  playing_.clear();
  playing_.shrink_to_fit();
}

}  // namespace nf::ui
