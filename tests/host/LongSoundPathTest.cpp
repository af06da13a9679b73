// The reminder's sound at a path the sound call cannot read by name (128 characters or more, or
// a letter the ANSI code page cannot spell): the file is read through its extended-length form
// and played from memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "ui/AlarmSound.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

// A path of exactly `length` characters in C:\Sounds, the file name padded with 'a'.
std::wstring PathOfLength(std::size_t length, const std::wstring& folder = L"C:\\Sounds\\") {
  const std::wstring suffix = L".wav";
  return folder + std::wstring(length - folder.size() - suffix.size(), L'a') + suffix;
}

class LongSoundPath : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    platform.folders.insert(L"C:\\Sounds");
  }
  // The PlaySoundW calls of one showing before "Tamam", which then stops the sound.
  std::vector<std::string> Showing(const std::wstring& path, bool repeat) {
    Form2->cxTextEdit1.SetText(path);
    Form2->loop.SetChecked(repeat);
    platform.calls.clear();
    std::vector<std::string> played;
    WhileModal(Form3, [&](widgets::Form&) {
      played = platform.CallsStartingWith("PlaySoundW");
      Form3->cxButton2.UserClick();
    });
    Form3->ShowModal();
    return played;
  }
};

TEST_F(LongSoundPath, APathTheSoundCallCannotReadIsPlayedFromTheFilesBytes) {
  const std::string wave = "RIFF" + std::string(3000000, '\x11');  // more than one read
  enum class Play { Once, Repeated };                              // the options' repeat box
  constexpr auto Once = Play::Once;
  constexpr auto Repeated = Play::Repeated;
  const std::string once = "PlaySoundW(<3000004 bytes>, 0x5)";
  const std::string repeated = "PlaySoundW(<3000004 bytes>, 0xD)";
  const auto byName = [](const std::wstring& path) {
    return "PlaySoundW(" + Narrow(path) + ", 0x20001)";
  };
  struct Case {
    const char* what;
    std::wstring path;
    Play play = Once;
    std::string played;  // the one PlaySoundW call
    std::uint32_t acp = 1252;
  };
  const std::wstring at127 = PathOfLength(127);
  const std::wstring turkish = L"C:\\Sounds\\Çalar ğıŞİ.wav";
  const std::wstring cyrillic = L"C:\\Sounds\\Будильник.wav";
  const std::wstring unc = PathOfLength(300, L"\\\\server\\share\\");
  const Case cases[] = {
      // clang-format off
      {.what = "127 characters go by name", .path = at127, .played = byName(at127)},
      {.what = "128 characters, once", .path = PathOfLength(128), .played = once},
      {.what = "200 characters, once", .path = PathOfLength(200), .played = once},
      {.what = "255 characters, repeated", .path = PathOfLength(255), .play = Repeated, .played = repeated},
      {.what = "258 characters, once", .path = PathOfLength(258), .played = once},
      {.what = "259 characters, once", .path = PathOfLength(259), .played = once},
      {.what = "260 characters, once", .path = PathOfLength(260), .played = once},
      {.what = "a thousand characters, repeated", .path = PathOfLength(1000), .play = Repeated, .played = repeated},
      {.what = "Turkish letters on the Turkish code page go by name", .path = turkish, .played = byName(turkish), .acp = 1254},
      {.what = "Turkish letters on the Western code page", .path = turkish, .played = once},
      {.what = "Cyrillic letters on the Turkish code page", .path = cyrillic, .played = once, .acp = 1254},
      {.what = "a long path on a share", .path = unc, .play = Repeated, .played = repeated},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.acp = c.acp;
    platform.files[c.path] = wave;
    platform.playedFromMemory.clear();
    EXPECT_EQ(Showing(c.path, c.play == Repeated), std::vector<std::string>{c.played});
    if (c.played != byName(c.path)) {
      EXPECT_TRUE(platform.playedFromMemory == wave);
    }
  }
  // The file is read through the form that takes long paths.
  const auto opened = platform.CallsStartingWith("CreateFileW");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("CreateFileW(\\\\?\\UNC\\server\\share\\aaa", 0), 0u) << opened[0];
}

TEST_F(LongSoundPath, ALongPathToNoFileStaysSilent) {
  EXPECT_TRUE(Showing(PathOfLength(400), true).empty());
  platform.folders.insert(PathOfLength(400));
  EXPECT_TRUE(Showing(PathOfLength(400), true).empty());
}

TEST(ExtendedPath, NamesTheSameFileInTheFormForLongPaths) {
  struct Case {
    std::wstring given, extended;
  };
  const Case cases[] = {
      {L"C:\\a\\b.wav", L"\\\\?\\C:\\a\\b.wav"},
      {L"\\\\server\\share\\b.wav", L"\\\\?\\UNC\\server\\share\\b.wav"},
      {L"\\\\?\\C:\\a\\b.wav", L"\\\\?\\C:\\a\\b.wav"},
      // A relative path has no extended form: left to the system as it is.
      {L"sounds\\b.wav", L"sounds\\b.wav"},
      {L"C:b.wav", L"C:b.wav"},
  };
  for (const Case& c : cases) EXPECT_EQ(Narrow(ui::ExtendedPath(c.given)), Narrow(c.extended));
}

}  // namespace
}  // namespace nf::test
