// The reminder's sound at a path the sound call cannot read by name (260 characters or more):
// the file is read through its extended-length form and played from memory.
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
  struct Case {
    const char* what;
    std::wstring path;
    Play play;
    std::string played;  // the one PlaySoundW call
  };
  const std::wstring at259 = PathOfLength(259);
  const std::wstring unc = PathOfLength(300, L"\\\\server\\share\\");
  const Case cases[] = {
      {"259 characters go by name", at259, Once, "PlaySoundW(" + Narrow(at259) + ", 0x20001)"},
      {"260 characters, once", PathOfLength(260), Once, "PlaySoundW(<3000004 bytes>, 0x5)"},
      {"a thousand characters, repeated", PathOfLength(1000), Repeated,
       "PlaySoundW(<3000004 bytes>, 0xD)"},
      {"a long path on a share", unc, Repeated, "PlaySoundW(<3000004 bytes>, 0xD)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.files[c.path] = wave;
    platform.playedFromMemory.clear();
    EXPECT_EQ(Showing(c.path, c.play == Repeated), std::vector<std::string>{c.played});
    if (c.path.size() >= 260) {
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
