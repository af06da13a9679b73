#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "fake/FakeProfile.h"
#include "platform/Error.h"
#include "settings/Settings.h"

namespace nf::test {
namespace {

const std::wstring kIni = L"C:\\Tools\\Nightfold.ini";
const std::string kNoteKey = "Hat\xFDrlatma_notu";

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

class Settings : public AppFixture {
 protected:
  void WriteIni(const std::string& content) { platform.files[kIni] = content; }
  std::string Ini() const {
    const auto it = platform.files.find(kIni);
    return it == platform.files.end() ? std::string("<no file>") : it->second;
  }
  std::vector<std::string> Writes() const {
    return platform.CallsStartingWith("WritePrivateProfileStringA");
  }
  std::string Line(const std::string& key, const std::string& value) const {
    return "WritePrivateProfileStringA(Ayarlar, " + profile::Printable(key) + ", " +
           profile::Printable(value) + ", C:\\Tools\\Nightfold.ini)";
  }
  void SetControls(int language, const std::wstring& sound, const std::wstring& note, bool repeat) {
    Form2->cxComboBox1.SetItemIndex(language);
    Form2->cxTextEdit1.SetText(sound);
    Form2->cxMemo1.SetText(note);
    Form2->loop.SetChecked(repeat);
  }
  // A later start of the program over the same files.
  void Restart() {
    Destroy();
    Build();
    ShowMain();
  }
};

TEST_F(Settings, LanguageIsReadAsAnIntegerAndOnlyAValidIndexIsTaken) {
  struct Case {
    const char* text;
    int before;
    int expected;
  };
  const Case cases[] = {
      {"0x1", -1, 1},
      {"0X1", -1, 1},
      {"0x01", -1, 1},
      {"1", -1, 1},
      {"01", -1, 1},
      {"+1", -1, 1},
      {"-1", 1, -1},
      {" 1 ", -1, 1},
      {"\"1\"", -1, 1},
      {"abc", 1, 0},
      {"", 1, 0},
      {"0x", 1, 0},
      {"0xG", 1, 0},
      {"1x", 1, 0},
      {"0x-1", 1, 0},
      {"-0x1", 1, 0},
      {"4294967297", -1, 0},
      {"0x100000001", -1, 0},
      {"99999999999999999999999", -1, 0},
      {"0x10000000000000001", -1, 0},
      {"true", 1, 0},
      // Integers that name no row leave the list as it was.
      {"2", -1, -1},
      {"7", 1, 1},
      {"-5", 0, 0},
      {"0x2", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Language=") + c.text + " before " + std::to_string(c.before));
    WriteIni(std::string("[Ayarlar]\r\nLanguage=") + c.text + "\r\n");
    Form2->cxComboBox1.SetItemIndex(c.before);
    Form1->LoadSettings();
    EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), c.expected);
  }
}

TEST_F(Settings, RepeatIsANonZeroInteger) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {{"1", true},    {"5", true},    {"-1", true}, {"0x10", true},
                        {"0", false},   {"0x0", false}, {"", false},  {"true", false},
                        {"yes", false}, {"1.0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Alarm_tekrar=") + c.text);
    WriteIni(std::string("[Ayarlar]\r\nAlarm_tekrar=") + c.text + "\r\n");
    Form2->loop.SetChecked(!c.expected);
    Form1->LoadSettings();
    EXPECT_EQ(Form2->loop.Checked(), c.expected);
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

TEST_F(Settings, KeysMatchWithoutRegardToAsciiCaseAndTheNoteKeyIsByte0xFDUnderAnyCodePage) {
  for (std::uint32_t acp : {1252u, 1254u}) {
    SCOPED_TRACE(acp);
    platform.acp = acp;
    WriteIni(
        "[AYARLAR]\r\nlanguage=1\r\nALARM_SES_DOSYASI=C:\\a.wav\r\nHAT\xFDRLATMA_NOTU=Not\r\n"
        "alarm_TEKRAR=1\r\n");
    SetControls(-1, L"", L"", false);
    Form1->LoadSettings();
    EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
    EXPECT_EQ(Form2->cxTextEdit1.Text(), L"C:\\a.wav");
    EXPECT_EQ(Form2->cxMemo1.Text(), L"Not");
    EXPECT_TRUE(Form2->loop.Checked());

    // The dotless i is no ASCII letter: a plain "i" is another key.
    WriteIni("[Ayarlar]\r\nHatirlatma_notu=Not\r\n");
    Form1->LoadSettings();
    EXPECT_EQ(Form2->cxMemo1.Text(), L"");

    platform.files.clear();
    Form1->SaveSettings();
    EXPECT_NE(Ini().find("\r\nHat\xFDrlatma_notu="), std::string::npos) << Ini();
  }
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
  };
  const Case cases[] = {
      {"a folder named like the file", [](FakePlatform& p) { p.folders.insert(kIni); }, 1},
      {"the sound file key", [](FakePlatform& p) { p.failingKeys.insert("alarm_ses_dosyasi"); }, 2},
      {"the note key", [](FakePlatform& p) { p.failingKeys.insert(kNoteKey); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Destroy();
    platform = FakePlatform{};
    c.arrange(platform);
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
  }
}

TEST_F(Settings, AValueThatCannotBeKeptWholeIsAWriteFailure) {
  const std::wstring padded = L"  \"" + std::wstring(3000, L'n') + L"\"  ";
  struct Case {
    const char* what;
    std::wstring note;
    size_t platformKeeps;
    bool fails;
    bool noteWritten;  // whether the platform was asked to write it
    std::wstring readsAs{};
  };
  const size_t all = std::numeric_limits<size_t>::max();
  const Case cases[] = {
      {"32 766 bytes, the most the A functions pass on", std::wstring(32766, L'n'), all, false,
       true, std::wstring(32766, L'n')},
      {"32 767 bytes", std::wstring(32767, L'n'), all, true, false},
      {"70 000 bytes", std::wstring(70000, L'n'), all, true, false},
      {"escaped, 6 bytes for each of 6 000 characters", std::wstring(6000, L'ş'), all, true, false},
      {"cut by the platform", std::wstring(3000, L'n'), 2000, true, true},
      {"trimmed and unquoted by the reading only", padded, all, false, true,
       std::wstring(3000, L'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Destroy();
    platform = FakePlatform{};
    platform.storedValueLimit = c.platformKeeps;
    Build();
    ShowMain();
    Form2->cxMemo1.SetText(c.note);
    app->Guard([&] { Form1->UserClose(); });
    EXPECT_EQ(platform.messageBoxes.size(), c.fails ? 1u : 0u);
    EXPECT_EQ(app->Terminated(), !c.fails);
    EXPECT_EQ(Writes().size(), c.noteWritten ? (c.fails ? 3u : 4u) : 2u);
    if (!c.fails) {
      Restart();
      EXPECT_EQ(Form2->cxMemo1.Text(), c.readsAs);
    }
  }
}

TEST_F(Settings, LongValuesAreReadWhole) {
  for (size_t length : {1022u, 1023u, 1024u, 2047u, 5000u, 70000u}) {
    SCOPED_TRACE(length);
    const std::string sound(length, 's');
    WriteIni("[Ayarlar]\r\nalarm_ses_dosyasi=" + sound + "\r\n");
    Form1->LoadSettings();
    EXPECT_EQ(Form2->cxTextEdit1.Text().size(), length);
  }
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

// --- Values the code page cannot hold ------------------------------------------------------

TEST_F(Settings, ValuesRoundTripAndTheFileKeepsOneLinePerKey) {
  struct Case {
    const char* what;
    std::uint32_t acp;
    std::wstring sound;
    std::wstring note;
  };
  const Case cases[] = {
      {"pasted lines", 1254, L"a.wav", L"Birinci satır\r\nİkinci satır\r\n\r\nson"},
      {"bare LF and CR", 1252, L"a.wav", L"a\nb\rc"},
      {"Turkish letters under 1252", 1252, L"C:\\Müzik\\Şarkı.wav", L"ş ğ ı İ Ş Ğ"},
      {"Icelandic letters under 1254", 1254, L"C:\\Þór\\ð.wav", L"ð ý þ Ð Ý Þ"},
      {"outside both", 1252, L"a.wav", L"Ωμέγα 😀 日本"},
      {"plain text that starts with the marker", 1252, L"{utf8}%41.wav", L"{utf8}"},
      {"marker and line break", 1252, L"a.wav", L"{utf8}%0D\r\n"},
      {"percent and tab in an escaped value", 1252, L"a.wav", L"100%\tş\r\n%"},
      {"blank at the end of an escaped value", 1252, L"a.wav", L"ş "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Destroy();
    platform = FakePlatform{};
    platform.acp = c.acp;
    Build();
    ShowMain();
    SetControls(1, c.sound, c.note, true);
    Form1->Close();
    const std::string file = Ini();
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 5) << file;
    EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), 5) << file;
    Restart();
    EXPECT_EQ(Form2->cxTextEdit1.Text(), c.sound);
    EXPECT_EQ(Form2->cxMemo1.Text(), c.note);
  }
}

TEST_F(Settings, ValuesTheCodePageHoldsAreWrittenPlainOthersInTheEscapedForm) {
  struct Case {
    std::uint32_t acp;
    std::wstring note;
    std::string stored;
  };
  const Case cases[] = {
      {1252, L"Café au lait", "Caf\xE9 au lait"},
      {1254, L"Toplantı saat 3", "Toplant\xFD saat 3"},
      {1254, L"Ayşe",
       "Ay\xFE"
       "e"},
      {1252, L"Þór", "\xDE\xF3r"},
      {1252, L"50% €", "50% \x80"},
      {1252, L"{UTF8}x", "{UTF8}x"},  // the marker is exact: another case is plain text
      {1252, L"  \"quoted\"  ", "  \"quoted\"  "},
      {1252, L"Ayşe", "{utf8}Ay%C5%9Fe"},
      {1252, L"Satır 1\r\nSatır 2", "{utf8}Sat%C4%B1r 1%0D%0ASat%C4%B1r 2"},
      {1254, L"a\r\nb", "{utf8}a%0D%0Ab"},
      {1252, L"{utf8}x", "{utf8}{utf8}x"},
      {1252, L"ş 100% ", "{utf8}%C5%9F 100%25%20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.note) + " under " + std::to_string(c.acp));
    platform.acp = c.acp;
    platform.files.clear();
    Form2->cxMemo1.SetText(c.note);
    Form1->SaveSettings();
    EXPECT_NE(Ini().find("\r\n" + kNoteKey + "=" + c.stored + "\r\n"), std::string::npos)
        << profile::Printable(Ini());
  }
}

TEST_F(Settings, FilesOfEarlierVersionsAndHandEditsReadAsPlainText) {
  struct Case {
    std::uint32_t acp;
    std::string stored;
    std::wstring note;
  };
  const Case cases[] = {
      {1254,
       "Ay\xFE"
       "e",
       L"Ayşe"},
      {1252,
       "Ay\xFE"
       "e",
       L"Ayþe"},  // read in the code page of the reader, as always
      {1252, "{utf8}Ay%C5%9Fe", L"Ayşe"},
      {1252, "{utf8}Ay%c5%9fe", L"Ayşe"},
      // Not of our making: shown as written.
      {1252, "{utf8}%ZZ", L"{utf8}%ZZ"},
      {1252, "{utf8}%C5", L"{utf8}%C5"},
      {1252, "{utf8}50%", L"{utf8}50%"},
      {1252, "{utf8}%C0%80", L"{utf8}%C0%80"},  // overlong forms
      {1252, "{utf8}%E0%80%80", L"{utf8}%E0%80%80"},
      {1252, "{utf8}%F4%90%80%80", L"{utf8}%F4%90%80%80"},  // beyond U+10FFFF
      {1252,
       "{utf8}Ay\xC5\x9F"
       "e",
       L"Ayşe"},  // typed in by hand in UTF-8
      {1254,
       "{utf8}Ay\xFE"
       "e",
       L"{utf8}Ayşe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(profile::Printable(c.stored) + " under " + std::to_string(c.acp));
    platform.acp = c.acp;
    WriteIni("[Ayarlar]\r\n" + kNoteKey + "=" + c.stored + "\r\n");
    Form1->LoadSettings();
    EXPECT_EQ(Form2->cxMemo1.Text(), c.note);
  }
}

TEST_F(Settings, AFileOfGarbageGivesWhatCanBeReadAndDefaultsForTheRest) {
  std::string noise;
  unsigned seed = 12345;
  for (int i = 0; i < 4096; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise += static_cast<char>(seed >> 16);
  }
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("[Ayarlar]\r\nLanguage=1\r\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  struct Case {
    const char* what;
    std::string file;
    int language;
    std::wstring note;
  };
  const Case cases[] = {
      {"noise", noise, 0, L""},
      {"UTF-16", utf16, 0, L""},
      {"empty", "", 0, L""},
      {"no equals signs", "[Ayarlar]\r\nLanguage\r\n" + kNoteKey + "\r\n", 0, L""},
      {"unclosed section", "[Ayarlar\r\nLanguage=1\r\n", 0, L""},
      {"noise around readable keys",
       noise.substr(0, 300) + "\r\n[Ayarlar]\r\n\xFF\xFE=\x01\r\nLanguage=1\r\n" + kNoteKey +
           "={utf8}%\r\n" + noise.substr(300, 200),
       1, L"{utf8}%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteIni(c.file);
    SetControls(-1, L"x", L"x", true);
    Form1->LoadSettings();
    EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), c.language);
    EXPECT_EQ(Form2->cxMemo1.Text(), c.note);
  }
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

// The profile functions take ANSI names only: a folder named in letters the code page
// lacks would otherwise make every close fail, so the program could never be closed.
TEST_F(Settings, AFolderNamedOutsideTheCodePageIsReachedByItsShortName) {
  Destroy();
  platform.acp = 1252;
  platform.modulePath = L"C:\\Users\\Şükrü\\Nightfold.exe";
  platform.folders.insert(L"C:\\Users\\Şükrü");
  platform.shortFolders[L"C:\\Users\\Şükrü"] = L"C:\\Users\\SKR~1";
  Build();
  ShowMain();
  SetControls(1, L"C:\\a.wav", L"not", true);

  Form1->cxButton4.UserClick();  // first close: no file yet, the folder's short name serves
  EXPECT_TRUE(app->Terminated());
  EXPECT_TRUE(platform.messageBoxes.empty());
  ASSERT_TRUE(platform.files.count(L"C:\\Users\\Şükrü\\Nightfold.ini"));
  EXPECT_EQ(Writes().front(),
            "WritePrivateProfileStringA(Ayarlar, Language, 1, C:\\Users\\SKR~1\\Nightfold.ini)");

  Destroy();
  Build();
  ShowMain();  // the file now exists and is read back through its short path
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
  EXPECT_EQ(Form2->cxTextEdit1.Text(), L"C:\\a.wav");
  EXPECT_TRUE(Form2->loop.Checked());
}

}  // namespace
}  // namespace nf::test
