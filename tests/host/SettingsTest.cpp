#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "host/SettingsFixture.h"
#include "platform/Error.h"
#include "settings/Settings.h"

namespace nf::test {
namespace {

class Settings : public SettingsFixture {};

TEST(SettingsPath, ExtensionIsReplacedOnlyAfterTheLastSeparator) {
  struct Case {
    const wchar_t* module;
    const wchar_t* ini;
  };
  const Case cases[] = {
      {L"C:\\Tools\\Nightfold.exe", L"C:\\Tools\\Nightfold.ini"},
      {L"C:\\Tools\\Nightfold", L"C:\\Tools\\Nightfold.ini"},
      {L"C:\\My.Tools\\Nightfold", L"C:\\My.Tools\\Nightfold.ini"},
      {L"C:\\My.Tools\\Nightfold.exe", L"C:\\My.Tools\\Nightfold.ini"},
      {L"C:\\Tools\\Nightfold.setup.exe", L"C:\\Tools\\Nightfold.setup.ini"},
      {L"C:\\Tools\\Nightfold.", L"C:\\Tools\\Nightfold.ini"},
      {L"C:Nightfold.exe", L"C:Nightfold.ini"},
      {L"C.x:Nightfold", L"C.x:Nightfold.ini"},
      {L"\\\\server\\share.v2\\Nightfold", L"\\\\server\\share.v2\\Nightfold.ini"},
      {L"C:\\Tools\\.exe", L"C:\\Tools\\.ini"},
      {L"Nightfold.exe", L"Nightfold.ini"},
      {L"Nightfold", L"Nightfold.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.module));
    EXPECT_EQ(settings::IniPathFor(c.module), c.ini);
  }
}

TEST_F(Settings, FirstStepOfTheShowReadsTheFileAndMissingKeysGetTheirDefaults) {
  // Other sections, comments and keys in another case only.
  WriteIni("; Nightfold\r\n[Other]\r\nLanguage=1\r\nAlarm_tekrar=1\r\n[Ayarlar]\r\nLanguag=1\r\n");
  SetControls(-1, L"old.wav", L"old note", true);
  platform.calls.clear();
  ShowMain();
  ASSERT_FALSE(platform.calls.empty());
  EXPECT_EQ(platform.calls.front(), "GetModuleFileNameW");
  EXPECT_EQ(platform.CallsStartingWith("GetFileAttributesW"),
            std::vector<std::string>{"GetFileAttributesW(C:\\Tools\\Nightfold.ini)"});
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 0);  // Turkish
  EXPECT_EQ(Form2->cxTextEdit1.Text(), L"");
  EXPECT_EQ(Form2->cxMemo1.Text(), L"");
  EXPECT_FALSE(Form2->loop.Checked());
}

TEST_F(Settings, NoFileOfThatNameMeansNothingIsReadAndTheControlsKeepTheirValues) {
  struct Case {
    const char* what;
    bool folder;
  };
  for (const Case& c : {Case{"first start, no file", false}, Case{"a folder of that name", true}}) {
    SCOPED_TRACE(c.what);
    Destroy();
    platform.files.clear();
    platform.folders.clear();
    if (c.folder) platform.folders.insert(kIni);
    Build();
    Form2->cxTextEdit1.SetText(L"kept.wav");
    platform.calls.clear();
    ShowMain();
    EXPECT_TRUE(platform.CallsStartingWith("GetPrivateProfileStringA").empty());
    EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), -1);
    EXPECT_EQ(Form2->cxTextEdit1.Text(), L"kept.wav");
  }
}

TEST_F(Settings, CloseWritesAllFourKeysInOrderAndCreatesFileAndSection) {
  ShowMain();
  Form1->Close();
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(Writes(),
            (std::vector<std::string>{Line("Language", "-1"), Line("alarm_ses_dosyasi", ""),
                                      Line(kNoteKey, ""), Line("Alarm_tekrar", "0")}));
  EXPECT_EQ(Ini(),
            "[Ayarlar]\r\nLanguage=-1\r\nalarm_ses_dosyasi=\r\nHat\xFDrlatma_notu=\r\n"
            "Alarm_tekrar=0\r\n");

  // A later start reads back what the controls held.
  platform.acp = 1254;
  Restart();
  SetControls(1, L"C:\\Sesler\\alarm.wav", L"Toplantı", true);
  Form1->Close();
  EXPECT_EQ(Ini(),
            "[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=C:\\Sesler\\alarm.wav\r\n"
            "Hat\xFDrlatma_notu=Toplant\xFD\r\nAlarm_tekrar=1\r\n");
  Restart();
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
  EXPECT_EQ(Form2->cxTextEdit1.Text(), L"C:\\Sesler\\alarm.wav");
  EXPECT_EQ(Form2->cxMemo1.Text(), L"Toplantı");
  EXPECT_TRUE(Form2->loop.Checked());
}

TEST_F(Settings, AWriteThatFailsIsShownAbandonsTheCloseAndWritesNothingAfterIt) {
  struct Case {
    const char* what;
    void (*arrange)(FakePlatform&);
    size_t attempts;  // writes tried, the last one failing
    bool hasFile = true;
  };
  const Case cases[] = {
      {"a folder named like the file", [](FakePlatform& p) { p.folders.insert(kIni); }, 4},
      {"the sound file key", [](FakePlatform& p) { p.failingKeys.insert("alarm_ses_dosyasi"); }, 2},
      {"the note key", [](FakePlatform& p) { p.failingKeys.insert(kNoteKey); }, 3},
      {"a read-only file in a read-only folder",
       [](FakePlatform& p) {
         p.readOnlyFolders.insert(L"C:\\Tools");
         p.readOnlyFiles.insert(kIni);
       },
       1},
      {"no file, in a read-only folder, and no application-data folder",
       [](FakePlatform& p) {
         p.readOnlyFolders.insert(L"C:\\Tools");
         p.roamingAppData.clear();
       },
       1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Destroy();
    platform = FakePlatform{};
    c.arrange(platform);
    const bool hadFile = c.hasFile && !platform.folders.count(kIni);
    if (hadFile) platform.files[kIni] = "[Ayarlar]\r\nLanguage=0\r\n";
    Build();
    ShowMain();
    SetControls(1, L"a.wav", L"note", true);
    // As the window procedure runs the close: errors go to the application's error display.
    app->Guard([&] { Form1->UserClose(); });
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, L"Unable to write to C:\\Tools\\Nightfold.ini.");
    EXPECT_EQ(platform.messageBoxes[0].caption, L"Nightfold");
    EXPECT_EQ(platform.messageBoxes[0].type, win::kMbOk | win::kMbIconError);
    EXPECT_EQ(Writes().size(), c.attempts);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(app->Terminated());
    // Nothing of the failed save remains: the file is as it was and no copy is left.
    if (hadFile) {
      EXPECT_EQ(Ini(), "[Ayarlar]\r\nLanguage=0\r\n");
    }
    EXPECT_TRUE(Leftovers().empty());
  }
}

// Whatever the note and path hold, the close either stores them or says what is wrong.
TEST_F(Settings, ANoteOrPathTheFileCannotHoldIsRefusedWithItsReasonOthersAreKept) {
  const std::wstring padded = L"  \"" + std::wstring(2000, L'n') + L"\"  ";
  const std::wstring wide(2047, L'\u65E5');  // 9 bytes each when escaped
  const std::wstring noteTooLong =
      L"The reminder note is too long to be saved in C:\\Tools\\Nightfold.ini (at most 2047 "
      L"characters).";
  const std::wstring pathTooLong =
      L"The alarm sound file is no path: it is longer than 32767 characters, more than a path "
      L"can be.";
  struct Case {
    const char* what;
    std::wstring note;
    std::wstring sound;
    size_t platformKeeps;
    std::wstring message;  // empty: stored
    std::wstring readsAs{};
  };
  const size_t all = std::numeric_limits<size_t>::max();
  const Case cases[] = {
      {"the longest note, every character escaped", wide, L"a.wav", all, L"", wide},
      {"the longest note in plain bytes", std::wstring(2047, L'n'), L"a.wav", all, L"",
       std::wstring(2047, L'n')},
      // The note field holds no more than the file keeps.
      {"one character more", wide + L"x", L"a.wav", all, L"", wide},
      {"70 000 characters", std::wstring(70000, L'n'), L"a.wav", all, L"",
       std::wstring(2047, L'n')},
      {"cut by the platform", std::wstring(2000, L'n'), L"a.wav", 1500,
       L"Unable to write to C:\\Tools\\Nightfold.ini."},
      {"trimmed and unquoted by the reading only", padded, L"a.wav", all, L"",
       std::wstring(2000, L'n')},
      {"the longest path, every character escaped", L"", std::wstring(32767, L'\u65E5'), all, L""},
      {"the longest path in plain bytes", L"", std::wstring(32767, L'p'), all, L""},
      {"no path is that long", L"", std::wstring(32768, L'p'), all, pathTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Destroy();
    platform = FakePlatform{};
    platform.storedValueLimit = c.platformKeeps;
    WriteIni("[Ayarlar]\r\nLanguage=0\r\n");
    Build();
    ShowMain();
    SetControls(1, c.sound, c.note, true);
    app->Guard([&] { Form1->UserClose(); });
    if (c.message.empty()) {
      EXPECT_TRUE(platform.messageBoxes.empty());
      EXPECT_TRUE(app->Terminated());
      Restart();
      EXPECT_EQ(Form2->cxMemo1.Text(), c.readsAs);
      EXPECT_EQ(Form2->cxTextEdit1.Text(), c.sound);
      EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
    } else {
      ASSERT_EQ(platform.messageBoxes.size(), 1u);
      EXPECT_EQ(platform.messageBoxes[0].text, c.message);
      EXPECT_FALSE(app->Terminated());
      EXPECT_EQ(Ini(), "[Ayarlar]\r\nLanguage=0\r\n");
    }
    EXPECT_TRUE(Leftovers().empty());
  }

  // A longer note from anywhere else is refused before anything is written.
  try {
    settings::Write(platform, L"C:\\Tools\\Nightfold.ini", settings::Values{.note = wide + L"x"});
    ADD_FAILURE() << "expected the note to be refused";
  } catch (const Error& e) {
    EXPECT_EQ(e.message() + L".", noteTooLong);
  }
}

// Where the cut meets a surrogate pair is tested on Windows, whose wide characters are UTF-16.
TEST_F(Settings, ANoteLongerThanTheLimitIsReadCutToIt) {
  const size_t limit = 2047;
  for (const std::string& stored :
       {std::string(limit + 1, 'n'), std::string(20000, 'n'), "{utf8}" + std::string(5000, 'n')}) {
    SCOPED_TRACE(stored.size());
    WriteIni("[Ayarlar]\r\n" + kNoteKey + "=" + stored + "\r\n");
    Form1->LoadSettings();
    EXPECT_EQ(Form2->cxMemo1.Text(), std::wstring(limit, L'n'));
  }
  WriteIni("[Ayarlar]\r\n" + kNoteKey + "=" + std::string(limit, 'n') + "\r\n");
  Form1->LoadSettings();
  EXPECT_EQ(Form2->cxMemo1.Text(), std::wstring(limit, L'n'));
}

TEST_F(Settings, EndOfSessionSavesQuietlyAndKeepsTheProgramRunning) {
  ShowMain();
  SetControls(1, L"a.wav", L"note", true);
  Form1->UserEndSession();
  EXPECT_EQ(Ini(),
            "[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=a.wav\r\nHat\xFDrlatma_notu=note\r\n"
            "Alarm_tekrar=1\r\n");
  EXPECT_TRUE(Form1->Visible());
  EXPECT_FALSE(app->Terminated());

  // A key that cannot be written is passed over without a word; the others are still kept.
  platform.files.clear();
  platform.failingKeys.insert("alarm_ses_dosyasi");
  Form1->UserEndSession();
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_EQ(Ini(), "[Ayarlar]\r\nLanguage=1\r\nHat\xFDrlatma_notu=note\r\nAlarm_tekrar=1\r\n");

  // The power code's own call before it ends the session.
  platform.folders.insert(kIni);
  platform.files.clear();
  Form1->SaveSettingsQuietly();
  EXPECT_EQ(Writes().size(), 3u * 4u);  // all four keys tried each time, whatever fails
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_FALSE(app->Terminated());
}

// Shown or escaping (into the window procedure's error display, or out of a noexcept call),
// an error would block or end the session's end.
TEST_F(Settings, AnErrorFromAnEndOfSessionHandlerGoesNoFurther) {
  bool raised = false;
  Form2->OnEndSession = [&] {
    raised = true;
    throw Error(L"Unable to write to C:\\x.ini");
  };
  app->Guard([&] { Form2->UserEndSession(); });
  EXPECT_TRUE(raised);
  EXPECT_TRUE(platform.messageBoxes.empty());
}

// Started by its short (8.3) name, the exe still keeps its settings in the file named after
// its long name, and makes no second one.
TEST_F(Settings, AnExeStartedByItsShortNameKeepsItsSettingsUnderItsLongName) {
  Destroy();
  platform.modulePath = L"C:\\TOOLS~1\\NIGHTF~1.EXE";
  platform.shortFolders[L"C:\\Tools"] = L"C:\\TOOLS~1";
  platform.shortFolders[L"C:\\Tools\\Nightfold.exe"] = L"C:\\Tools\\NIGHTF~1.EXE";
  WriteIni("[Ayarlar]\r\nLanguage=1\r\n");
  Build();
  ShowMain();
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
  Form2->cxMemo1.SetText(L"not");
  Form1->Close();
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(Ini(), "[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=\r\n" + kNoteKey +
                       "=not\r\nAlarm_tekrar=0\r\n");
  EXPECT_EQ(platform.files.size(), 1u);
}

}  // namespace
}  // namespace nf::test
