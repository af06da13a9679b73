#include <gtest/gtest.h>

#include <string>

#include "host/SettingsFixture.h"

namespace nf::test {
namespace {

class HeldFileSave : public SettingsFixture {};

enum class Held { kSettingsFile, kCopy };
enum class Ends { kClose, kSession };
enum class Outcome { kSaved, kNotSaved };

// A virus scanner, the indexer or a cloud folder's client holds the settings file or the
// save's copy for a moment: the save waits for it, in short pauses that pass no time of their
// own here, for about a second at a close and a good deal less when the session ends.
TEST_F(HeldFileSave, ASaveWaitsAShortWhileForAFileAnotherProgramHolds) {
  const std::wstring copy = L"C:\\Tools\\Nightfold-save-2683072a.tmp";
  struct Case {
    const char* what;
    std::size_t refusals = 0;
    std::uint64_t pauses = 0;  // of 50 ms each
    Held held = Held::kSettingsFile;
    std::uint32_t error = win::kErrorSharingViolation;
    Ends ends = Ends::kClose;
    Outcome outcome = Outcome::kSaved;
  };
  const Case cases[] = {
      {"held by nobody"},
      {"refused once", 1, 1},
      {"refused three times", 3, 3},
      // The look at where the settings file leads asks for no access, and tries once.
      {"refused three times, being deleted", 3, 2, Held::kSettingsFile, win::kErrorAccessDenied},
      {"the copy refused three times", 3, 3, Held::kCopy},
      {"the copy refused three times, being deleted", 3, 3, Held::kCopy, win::kErrorAccessDenied},
      {"refused for a second", 20, 20},
      {"refused longer than a second", 21, 20, Held::kSettingsFile, win::kErrorSharingViolation,
       Ends::kClose, Outcome::kNotSaved},
      {"the copy refused longer than a second", 21, 20, Held::kCopy, win::kErrorSharingViolation,
       Ends::kClose, Outcome::kNotSaved},
      {"at the session's end, refused three times", 3, 3, Held::kSettingsFile,
       win::kErrorSharingViolation, Ends::kSession},
      {"at the session's end, refused six times", 6, 6, Held::kSettingsFile,
       win::kErrorSharingViolation, Ends::kSession},
      {"at the session's end, refused seven times", 7, 6, Held::kSettingsFile,
       win::kErrorSharingViolation, Ends::kSession, Outcome::kNotSaved},
  };
  for (const std::string& before : {std::string("[Ayarlar]\r\nLanguage=0\r\n"),
                                    Utf8(L"[Ayarlar]\r\nLanguage=0\r\n; \u00E7\r\n")}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(before);
      Destroy();
      platform = FakePlatform{};
      WriteIni(before);
      Build();
      ShowMain();
      SetControls(1, L"a.wav", L"not", true);
      // The holder of the copy opens it as soon as the save has made it.
      if (c.refusals)
        platform.heldFiles[c.held == Held::kCopy ? copy : kIni] = {.refusals = c.refusals,
                                                                   .error = c.error};
      if (c.ends == Ends::kSession) {
        Form1->UserEndSession();
      } else {
        app->Guard([&] { Form1->UserClose(); });
      }
      const bool saved = Ini().find("Language=1") != std::string::npos;
      EXPECT_EQ(saved, c.outcome == Outcome::kSaved) << Ini();
      if (c.ends == Ends::kClose) {
        EXPECT_EQ(app->Terminated(), c.outcome == Outcome::kSaved);
        if (c.outcome == Outcome::kNotSaved) {
          ASSERT_EQ(platform.messageBoxes.size(), 1u);
          EXPECT_EQ(platform.messageBoxes[0].text, L"Unable to write to " + kIni + L".");
        } else {
          EXPECT_TRUE(platform.messageBoxes.empty());
        }
      }
      EXPECT_EQ(platform.sleptMilliseconds, 50 * c.pauses);
      EXPECT_EQ(platform.CallsOf({"Sleep"}).size(), c.pauses);
    }
  }
}

// A scanner that reads the copy while sharing it with writers and with its deletion does not
// stand in the way of a save that shares reading: no wait at all.
TEST_F(HeldFileSave, ASaveSharesReadingWithAScannerThatSharesWithIt) {
  const std::wstring copy = L"C:\\Tools\\Nightfold-save-2683072a.tmp";
  const std::uint32_t all = win::kFileShareRead | win::kFileShareWrite | win::kFileShareDelete;
  for (const std::wstring& held : {kIni, copy}) {
    SCOPED_TRACE(Narrow(held));
    Destroy();
    platform = FakePlatform{};
    WriteIni("[Ayarlar]\r\nLanguage=0\r\n");
    Build();
    ShowMain();
    SetControls(1, L"a.wav", L"not", true);
    platform.heldFiles[held] = {.refusals = 1000, .shares = all};
    app->Guard([&] { Form1->UserClose(); });
    EXPECT_TRUE(app->Terminated());
    EXPECT_NE(Ini().find("Language=1"), std::string::npos) << Ini();
    EXPECT_EQ(platform.sleptMilliseconds, 0u);
  }
}

}  // namespace
}  // namespace nf::test
