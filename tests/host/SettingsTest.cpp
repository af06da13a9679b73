#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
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
  // The profile functions write into the copy that then replaces the file.
  std::string Line(const std::string& key, const std::string& value,
                   const std::string& file = "C:\\Tools\\Nightfold-save-2683072a.tmp") const {
    return "WritePrivateProfileStringA(Ayarlar, " + profile::Printable(key) + ", " +
           profile::Printable(value) + ", " + file + ")";
  }
  // Files left beside the settings file.
  std::vector<std::wstring> Leftovers() const {
    std::vector<std::wstring> left;
    for (const auto& [name, bytes] : platform.files)
      if (name.ends_with(L".tmp")) left.push_back(name);
    return left;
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

TEST_F(Settings, TheNoteKeyIsWrittenAsByte0xFDUnderAnyCodePage) {
  for (std::uint32_t acp : {1252u, 1254u, 1253u}) {
    SCOPED_TRACE(acp);
    platform.acp = acp;
    platform.files.clear();
    Form1->SaveSettings();
    EXPECT_NE(Ini().find("\r\nHat\xFDrlatma_notu=\r\n"), std::string::npos) << Ini();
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
      {"no file, in a read-only folder",
       [](FakePlatform& p) { p.readOnlyFolders.insert(L"C:\\Tools"); }, 1, false},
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
      {"the longest note in plain bytes", std::wstring(2047, L'n'), L"a.wav",
       all, L"", std::wstring(2047, L'n')},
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
      {"UTF-16 that holds only the language", utf16, 1, L""},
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
            "WritePrivateProfileStringA(Ayarlar, Language, 1, "
            "C:\\Users\\SKR~1\\Nightfold-save-2683072a.tmp)");

  Destroy();
  Build();
  ShowMain();  // the file now exists and is read back through its short path
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
  EXPECT_EQ(Form2->cxTextEdit1.Text(), L"C:\\a.wav");
  EXPECT_TRUE(Form2->loop.Checked());
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

// An exe named in letters the code page lacks: the settings file's own name cannot be given to
// the profile functions, whether or not the volume keeps short names.
TEST_F(Settings, AnExeNamedOutsideTheCodePageKeepsItsSettings) {
  struct Case {
    const char* what;
    std::wstring module;
    std::wstring ini;
    bool shortNames;
  };
  const Case cases[] = {
      {"Greek file name", L"C:\\Tools\\\u03A9\u03BC\u03AD\u03B3\u03B1.exe",
       L"C:\\Tools\\\u03A9\u03BC\u03AD\u03B3\u03B1.ini", true},
      {"Turkish folder and file, short names", L"C:\\\u015E\u00FCkr\u00FC\\Gece\u015F.exe",
       L"C:\\\u015E\u00FCkr\u00FC\\Gece\u015F.ini", true},
      {"Turkish folder and file, no short names", L"C:\\\u015E\u00FCkr\u00FC\\Gece\u015F.exe",
       L"C:\\\u015E\u00FCkr\u00FC\\Gece\u015F.ini", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Destroy();
    platform = FakePlatform{};
    platform.acp = 1252;
    platform.modulePath = c.module;
    if (c.shortNames) platform.shortFolders[L"C:\\\u015E\u00FCkr\u00FC"] = L"C:\\SKR~1";
    Build();
    ShowMain();
    SetControls(1, L"C:\\a.wav", L"Toplant\u0131", true);
    Form1->Close();
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(platform.messageBoxes.empty());
    ASSERT_TRUE(platform.files.count(c.ini));
    // The same bytes as the profile functions write for any other name.
    EXPECT_EQ(profile::Printable(platform.files[c.ini]),
              profile::Printable("[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=C:\\a.wav\r\n" +
                                 kNoteKey + "={utf8}Toplant%C4%B1\r\nAlarm_tekrar=1\r\n"));
    EXPECT_EQ(platform.files.size(), 1u);  // no copy left behind

    // A hand edit is kept by the next close, and every value reads back.
    platform.files[c.ini] = "; mine\r\n" + platform.files[c.ini] + "[Other]\r\nx=1\r\n";
    Restart();
    EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
    EXPECT_EQ(Form2->cxTextEdit1.Text(), L"C:\\a.wav");
    EXPECT_EQ(Form2->cxMemo1.Text(), L"Toplant\u0131");
    EXPECT_TRUE(Form2->loop.Checked());
    Form2->cxMemo1.SetText(L"Gece");
    Form1->Close();
    EXPECT_EQ(
        profile::Printable(platform.files[c.ini]),
        profile::Printable("; mine\r\n[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=C:\\a.wav\r\n" +
                           kNoteKey + "=Gece\r\nAlarm_tekrar=1\r\n[Other]\r\nx=1\r\n"));
  }
}

std::string Utf16Le(const std::wstring& text) {
  std::string out = "\xFF\xFE";
  for (wchar_t c : text) {
    out += static_cast<char>(static_cast<std::uint32_t>(c) & 0xFF);
    out += static_cast<char>((static_cast<std::uint32_t>(c) >> 8) & 0xFF);
  }
  return out;
}

std::string Utf8(const std::wstring& text) { return Narrow(text); }

// A file an editor saved in UTF-8 or UTF-16 reads as the editor meant it, and a close changes
// only the four values, in the file's own encoding, with one note key.
TEST_F(Settings, FilesAnEditorSavedInUnicodeReadAsMeantAndKeepTheirEncoding) {
  const std::wstring before =
      L"; Ayarlar \u2014 elle\r\n[ayarlar]\r\nlanguage=1\r\nalarm_ses_dosyasi=C:\\M\u00FCzik\\"
      L"\u015Eark\u0131.wav\r\nHat\u0131rlatma_notu=\"Toplant\u0131 \u65E5\"\r\nAlarm_tekrar=1\r\n"
      L"[Di\u011Fer]\r\nanahtar=de\u011Fer\r\n";
  const std::wstring after =
      L"; Ayarlar \u2014 elle\r\n[ayarlar]\r\nlanguage=0\r\nalarm_ses_dosyasi=C:\\M\u00FCzik\\"
      L"\u015Eark\u0131.wav\r\nHat\u0131rlatma_notu={utf8}Sat%C4%B1r 1%0D%0A%C5%9Fimdi\r\n"
      L"Alarm_tekrar=0\r\n[Di\u011Fer]\r\nanahtar=de\u011Fer\r\n";
  struct Case {
    const char* what;
    std::string (*encode)(const std::wstring&);
    std::string mark;
  };
  const Case cases[] = {
      {"UTF-16 LE with a byte-order mark", Utf16Le, ""},
      {"UTF-8 with a byte-order mark", Utf8, "\xEF\xBB\xBF"},
      {"UTF-8 without one", Utf8, ""},
  };
  for (std::uint32_t acp : {1252u, 1254u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " under " + std::to_string(acp));
      Destroy();
      platform = FakePlatform{};
      platform.acp = acp;
      WriteIni(c.mark + c.encode(before));
      Build();
      ShowMain();
      EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
      EXPECT_EQ(Form2->cxTextEdit1.Text(), L"C:\\M\u00FCzik\\\u015Eark\u0131.wav");
      EXPECT_EQ(Form2->cxMemo1.Text(), L"Toplant\u0131 \u65E5");
      EXPECT_TRUE(Form2->loop.Checked());

      SetControls(0, Form2->cxTextEdit1.Text(), L"Sat\u0131r 1\r\n\u015Fimdi", false);
      Form1->Close();
      EXPECT_TRUE(platform.messageBoxes.empty());
      EXPECT_EQ(profile::Printable(Ini()), profile::Printable(c.mark + c.encode(after)));
      Restart();
      EXPECT_EQ(Form2->cxMemo1.Text(), L"Sat\u0131r 1\r\n\u015Fimdi");
      EXPECT_FALSE(Form2->loop.Checked());
    }
  }
}

// A file with the note under the editor's key and a second, empty one that the profile
// functions added. The note comes back and one key remains.
TEST_F(Settings, AFileWithTheNoteKeyTwiceGivesTheNoteBackAndKeepsOneKey) {
  WriteIni(
      Utf16Le(L"[Ayarlar]\r\nHat\u0131rlatma_notu=Not\r\nLanguage=1\r\n"
              L"Hat\u00FDrlatma_notu=\r\n"));
  Form1->LoadSettings();
  EXPECT_EQ(Form2->cxMemo1.Text(), L"Not");
  Form2->cxMemo1.SetText(L"Yeni");
  Form1->SaveSettings();
  EXPECT_EQ(profile::Printable(Ini()),
            profile::Printable(Utf16Le(L"[Ayarlar]\r\nHat\u0131rlatma_notu=Yeni\r\nLanguage=1\r\n"
                                       L"alarm_ses_dosyasi=\r\nAlarm_tekrar=0\r\n")));
}

// The power fails at each step of a save in turn: the file is then the old one or the new one,
// whole, and the next start reads one of them.
TEST_F(Settings, ASaveCutShortLeavesTheOldFileOrTheNewOneNeverPartOfOne) {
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

// The profile functions themselves (their matching, trimming and quotes) are the system's; what
// the program owns is asking for the exact key bytes under every code page.
TEST_F(Settings, TheProfileFunctionsAreAskedForTheExactKeyBytes) {
  for (std::uint32_t acp : {1252u, 1254u, 1253u}) {
    SCOPED_TRACE(acp);
    platform.acp = acp;
    platform.calls.clear();
    WriteIni("[Ayarlar]\r\n");
    Form1->LoadSettings();
    EXPECT_EQ(platform.CallsStartingWith("GetPrivateProfileStringA"),
              (std::vector<std::string>{
                  "GetPrivateProfileStringA(Ayarlar, Language, , 1024, C:\\Tools\\Nightfold.ini)",
                  "GetPrivateProfileStringA(Ayarlar, alarm_ses_dosyasi, , 1024, "
                  "C:\\Tools\\Nightfold.ini)",
                  "GetPrivateProfileStringA(Ayarlar, Hat\\xFDrlatma_notu, , 1024, "
                  "C:\\Tools\\Nightfold.ini)",
                  "GetPrivateProfileStringA(Ayarlar, Alarm_tekrar, , 1024, "
                  "C:\\Tools\\Nightfold.ini)"}));
  }
}

// Our own reading of an editor's file matches names as the profile functions do: ASCII letters
// in any case, blanks around names and values, one pair of quotes; the note key in either
// spelling an editor may show for byte 0xFD.
TEST_F(Settings, OwnReadingOfAnEditorsFileFindsKeysAsTheProfileFunctionsDo) {
  struct Case {
    std::wstring file;
    int language;
    std::wstring note;
  };
  const Case cases[] = {
      {L"[AYARLAR]\r\n LANGUAGE = 1 \r\nHAT\u0131RLATMA_NOTU= 'a b' \r\n", 1, L"a b"},
      {L"[Ayarlar]\r\nHat\u00FDrlatma_notu=\u00FD\r\n", 0, L"\u00FD"},
      {L"[Ayarlar]\r\nHatirlatma_notu=x\r\nLanguage=0x1\r\n", 1, L""},  // plain "i": another key
      {L"[Other]\r\nLanguage=1\r\n[Ayarlar]\r\n;Language=1\r\nHat\u0131rlatma_notu=\"q\"\r\n", 0,
       L"q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.file));
    WriteIni("\xEF\xBB\xBF" + Utf8(c.file));
    SetControls(-1, L"", L"", false);
    Form1->LoadSettings();
    EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), c.language);
    EXPECT_EQ(Form2->cxMemo1.Text(), c.note);
  }
}

// A settings file the user may write, in a folder the user may not (an exe under "Program
// Files"): no copy can be made beside it, so it is written where it is, and the program closes.
TEST_F(Settings, AWritableFileInAFolderTheUserCannotWriteIsWrittenInPlace) {
  const std::string ansiBefore = "; mine\r\n[Ayarlar]\r\nLanguage=0\r\n[Other]\r\nx=1\r\n";
  const std::string ansiAfter = "; mine\r\n[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=a.wav\r\n" +
                                kNoteKey + "=not\r\nAlarm_tekrar=1\r\n[Other]\r\nx=1\r\n";
  const std::string utf8Before = Utf8(L"[Ayarlar]\r\nHat\u0131rlatma_notu=eski \u00E7\r\n");
  const std::string utf8After = Utf8(
      L"[Ayarlar]\r\nHat\u0131rlatma_notu=not\r\nLanguage=1\r\nalarm_ses_dosyasi=a.wav\r\n"
      L"Alarm_tekrar=1\r\n");
  struct Case {
    const char* what;
    std::string before, after;
    bool endOfSession;
  };
  const Case cases[] = {
      {.what = "written by the profile functions",
       .before = ansiBefore,
       .after = ansiAfter,
       .endOfSession = false},
      {.what = "saved by an editor in UTF-8",
       .before = utf8Before,
       .after = utf8After,
       .endOfSession = false},
      {.what = "at the end of the session",
       .before = ansiBefore,
       .after = ansiAfter,
       .endOfSession = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Destroy();
    platform = FakePlatform{};
    platform.readOnlyFolders.insert(L"C:\\Tools");
    WriteIni(c.before);
    Build();
    ShowMain();
    SetControls(1, L"a.wav", L"not", true);
    if (c.endOfSession) {
      Form1->UserEndSession();
    } else {
      app->Guard([&] { Form1->UserClose(); });
      EXPECT_TRUE(app->Terminated());
    }
    EXPECT_TRUE(platform.messageBoxes.empty());
    EXPECT_EQ(profile::Printable(Ini()), profile::Printable(c.after));
    EXPECT_EQ(platform.files.size(), 1u) << "a file was left beside the settings file";
  }
  // The profile functions wrote the file itself.
  EXPECT_EQ(Writes().front(), Line("Language", "1", "C:\\Tools\\Nightfold.ini"));
}

// A save cut short leaves its copy behind; the next save writes over that very copy and puts
// it in place. What is not a copy of this settings file stays: another program's temporary
// files, and the copy of another settings file in the folder (a renamed exe beside this one,
// whose save may be running at this moment).
TEST_F(Settings, ASaveTakesUpTheCopyASaveCutShortLeftAndNothingElse) {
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
