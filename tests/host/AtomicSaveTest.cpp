#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "host/SettingsFixture.h"

namespace nf::test {
namespace {

class AtomicSave : public SettingsFixture {
 protected:
  // A settings file the profile functions write, and one our own text writes.
  static constexpr const char* kAnsiFile = "[Ayarlar]\r\nLanguage=0\r\n";
  static std::string Utf8File() { return Utf8(L"[Ayarlar]\r\nLanguage=0\r\n; \u00E7\r\n"); }
  // Nothing of the last case is left.
  void StartOver() {
    Destroy();
    platform = FakePlatform{};
  }
  // The program started over `ini`, its settings changed for the close.
  void StartAndChange(const std::string& ini) {
    WriteIni(ini);
    Build();
    ShowMain();
    SetControls(1, L"a.wav", L"not", true);
  }
};

// The power fails at each step of a save in turn: the file is then the old one or the new one,
// whole, and the next start reads one of them.
TEST_F(AtomicSave, ASaveCutShortLeavesTheOldFileOrTheNewOneNeverPartOfOne) {
  const std::string oldAnsi = "; mine\r\n[Ayarlar]\r\nLanguage=0\r\n" + kNoteKey + "=" +
                              std::string(3000, 'o') + "\r\n[Other]\r\nx=1\r\n";
  const std::string oldUtf8 = Utf8(L"[Ayarlar]\r\nHat\u0131rlatma_notu=eski \u00E7\r\n");
  for (const std::string& old : {oldAnsi, oldUtf8}) {
    std::string whole;  // the file after a save that was not cut
    for (size_t changes = 0;; ++changes) {
      SCOPED_TRACE(std::to_string(changes) + " changes before the power fails");
      Destroy();
      platform = FakePlatform{};
      platform.files[kIni] = old;
      platform.changesBeforePowerLoss = changes;
      Build();
      ShowMain();
      SetControls(1, L"a.wav", std::wstring(2000, L'n'), true);
      Form1->SaveSettingsQuietly();
      if (!platform.powerLost) {
        whole = Ini();
        break;
      }
      EXPECT_TRUE(Ini() == old) << "the file has " << Ini().size() << " bytes, the old one "
                                << old.size();
      // The power is back: the next start and close put the new values in place and leave
      // nothing of the save that was cut short.
      platform.powerLost = false;
      platform.changesBeforePowerLoss = std::numeric_limits<size_t>::max();
      Restart();
      SetControls(0, L"b.wav", L"sonra", false);
      Form1->Close();
      EXPECT_TRUE(app->Terminated());
      EXPECT_NE(Ini().find("sonra"), std::string::npos);
      EXPECT_EQ(Leftovers(), std::vector<std::wstring>{});
    }
    EXPECT_NE(whole, old);
    EXPECT_NE(whole.find(std::string(2000, 'n')), std::string::npos);
  }
}

// A save cut short leaves its copy behind; the next save writes over that very copy and puts
// it in place. What is not a copy of this settings file stays: another program's temporary
// files, and the copy of another settings file in the folder (a renamed exe beside this one,
// whose save may be running at this moment).
TEST_F(AtomicSave, ASaveTakesUpTheCopyASaveCutShortLeftAndNothingElse) {
  const std::map<std::wstring, std::string> others = {
      {L"C:\\Tools\\nf1A.tmp", "another program's"},
      {L"C:\\Tools\\Nightfold.tmp", "another program's"},
      {L"C:\\Tools\\Gece.ini", "[Ayarlar]\r\nLanguage=0\r\n"},
      {L"C:\\Tools\\Nightfold-save-a6aeef5d.tmp", "Gece.ini's save at work"},
  };
  for (const auto& [name, bytes] : others) platform.files[name] = bytes;
  platform.files[L"C:\\Tools\\Nightfold-save-2683072a.tmp"] = std::string(1 << 20, 'x');
  WriteIni("[Ayarlar]\r\nLanguage=0\r\n");
  ShowMain();
  SetControls(1, L"a.wav", L"not", true);
  Form1->Close();
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(Ini(), "[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=a.wav\r\n" + kNoteKey +
                       "=not\r\nAlarm_tekrar=1\r\n");
  std::map<std::wstring, std::string> left = platform.files;
  left.erase(kIni);
  EXPECT_EQ(left, others);
}

// Whatever holds the copy's name and is not a copy a save left (a link to a file in another
// folder, dangling or not, a folder, a file that cannot be deleted) stays as it was, and the
// file a link leads to is neither written nor carried off: the save makes its copy under a
// fresh name of its own.
TEST_F(AtomicSave, ASaveNeverWritesThroughWhatHoldsItsCopysName) {
  const std::wstring copy = L"C:\\Tools\\Nightfold-save-2683072a.tmp";
  const std::wstring elsewhere = L"C:\\Users\\me\\Documents\\thesis.doc";
  const std::wstring namesake = L"C:\\Users\\me\\Nightfold-save-2683072a.tmp";
  enum class Taken {
    kLink,
    kDanglingLink,
    kLinkToTheSettingsFile,
    kLinkToANamesake,
    kFolder,
    kUndeletable
  };
  enum class Links { kWindows, kWine };
  struct Case {
    const char* what;
    Taken taken;
    Links links = Links::kWindows;
  };
  const Case cases[] = {
      {"a link to a file in another folder", Taken::kLink},
      {"a link that leads nowhere", Taken::kDanglingLink},
      {"a link to the settings file", Taken::kLinkToTheSettingsFile},
      {"a link to a file of the same name in another folder", Taken::kLinkToANamesake},
      {"a link to a file in another folder, as Wine shows it", Taken::kLink, Links::kWine},
      {"a link that leads nowhere, as Wine shows it", Taken::kDanglingLink, Links::kWine},
      {"a link to a file of the same name, as Wine shows it", Taken::kLinkToANamesake,
       Links::kWine},
      {"a folder", Taken::kFolder},
      {"a file held open without sharing its deletion", Taken::kUndeletable},
  };
  for (const std::string& before : {std::string(kAnsiFile), Utf8File()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(before);
      StartOver();
      platform.files[elsewhere] = "the user's own";
      platform.files[namesake] = "the user's own";
      platform.linksAsWineShowsThem = c.links == Links::kWine;
      switch (c.taken) {
        case Taken::kLink:
          platform.fileLinks[copy] = elsewhere;
          break;
        case Taken::kDanglingLink:
          platform.fileLinks[copy] = L"C:\\Users\\me\\Documents\\new.doc";
          break;
        case Taken::kLinkToTheSettingsFile:
          platform.fileLinks[copy] = kIni;
          break;
        case Taken::kLinkToANamesake:
          platform.fileLinks[copy] = namesake;
          break;
        case Taken::kFolder:
          platform.folders.insert(copy);
          break;
        case Taken::kUndeletable:
          platform.files[copy] = "another program's";
          platform.heldFiles[copy] = {.refusals = 1000, .shares = win::kFileShareRead};
          break;
      }
      const auto links = platform.fileLinks;
      StartAndChange(before);
      app->Guard([&] { Form1->UserClose(); });
      EXPECT_TRUE(app->Terminated());
      EXPECT_TRUE(platform.messageBoxes.empty());
      EXPECT_NE(Ini().find("Language=1"), std::string::npos) << Ini();
      EXPECT_EQ(platform.files[elsewhere], "the user's own");
      EXPECT_EQ(platform.files[namesake], "the user's own");
      EXPECT_EQ(platform.fileLinks, links);
      EXPECT_EQ(platform.folders.count(copy), c.taken == Taken::kFolder ? 1u : 0u);
      EXPECT_EQ(platform.files.count(copy), c.taken == Taken::kUndeletable ? 1u : 0u);
      EXPECT_EQ(platform.files.size(), c.taken == Taken::kUndeletable ? 4u : 3u)
          << "a file was made or left behind";
      for (const std::string& call : platform.CallsOf({"CreateFileW"})) {
        if (call.find(".tmp") == std::string::npos) continue;
        EXPECT_NE(call.find(", 1, 0x200080)"), std::string::npos)
            << "expected the copy made new (CREATE_NEW) without following a link, got " << call;
        break;
      }
    }
  }
}

// A settings file that is a link: the file it leads to gets the new values, replaced in one
// step by a copy beside it, and the link stays a link.
TEST_F(AtomicSave, ASettingsFileThatIsALinkIsSavedWhereItLeadsAndStaysALink) {
  // A path of 260 characters or more (MAX_PATH with its terminator) reaches the file calls
  // only with the extended-length prefix.
  const auto called = [](const std::wstring& path) {
    return path.size() < 260 ? path : L"\\\\?\\" + path;
  };
  const std::wstring copyName = L"\\Nightfold-save-2683072a.tmp";
  for (const size_t length : {size_t{21}, size_t{250}, size_t{270}}) {
    const std::wstring folder = L"D:\\Sync" + std::wstring(length - 21, L's');
    const std::wstring target = folder + L"\\Nightfold.ini";
    ASSERT_EQ(target.size(), length);
    for (const std::string& before : {std::string(kAnsiFile), Utf8File()}) {
      SCOPED_TRACE(before);
      SCOPED_TRACE(length);
      StartOver();
      platform.files[target] = before;
      platform.fileLinks[kIni] = target;
      Build();
      ShowMain();
      EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 0);
      SetControls(1, L"a.wav", L"not", true);
      app->Guard([&] { Form1->UserClose(); });
      EXPECT_TRUE(app->Terminated());
      EXPECT_TRUE(platform.messageBoxes.empty());
      EXPECT_EQ(platform.fileLinks, (std::map<std::wstring, std::wstring>{{kIni, target}}));
      EXPECT_EQ(platform.files.count(kIni), 0u) << "the link became a file";
      EXPECT_NE(platform.files[target].find("Language=1"), std::string::npos)
          << platform.files[target];
      EXPECT_EQ(platform.files.size(), 1u) << "a copy was left behind";
      const auto moves = platform.CallsOf({"MoveFileExW"});
      ASSERT_EQ(moves.size(), 1u) << "expected the file replaced by its copy in one step";
      EXPECT_EQ(moves[0], "MoveFileExW(" + Narrow(called(folder + copyName)) + ", " +
                              Narrow(called(target)) + ", 0x9)");
    }
  }
}

enum class Held { kSettingsFile, kCopy };
enum class Ends { kClose, kSession };
enum class Outcome { kSaved, kNotSaved };

// A virus scanner, the indexer or a cloud folder's client holds the settings file or the
// save's copy for a moment: the save waits for it, in short pauses that pass no time of their
// own here, for about a second at a close and a good deal less when the session ends.
TEST_F(AtomicSave, ASaveWaitsAShortWhileForAFileAnotherProgramHolds) {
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
  for (const std::string& before : {std::string(kAnsiFile), Utf8File()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(before);
      StartOver();
      StartAndChange(before);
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
TEST_F(AtomicSave, ASaveSharesReadingWithAScannerThatSharesWithIt) {
  const std::wstring copy = L"C:\\Tools\\Nightfold-save-2683072a.tmp";
  const std::uint32_t all = win::kFileShareRead | win::kFileShareWrite | win::kFileShareDelete;
  for (const std::wstring& held : {kIni, copy}) {
    SCOPED_TRACE(Narrow(held));
    StartOver();
    StartAndChange(kAnsiFile);
    platform.heldFiles[held] = {.refusals = 1000, .shares = all};
    app->Guard([&] { Form1->UserClose(); });
    EXPECT_TRUE(app->Terminated());
    EXPECT_NE(Ini().find("Language=1"), std::string::npos) << Ini();
    EXPECT_EQ(platform.sleptMilliseconds, 0u);
  }
}

}  // namespace
}  // namespace nf::test
