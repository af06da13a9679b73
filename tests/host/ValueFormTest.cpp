#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/SettingsFixture.h"

namespace nf::test {
namespace {

class ValueForm : public SettingsFixture {};

TEST_F(ValueForm, LanguageIsReadAsAnIntegerAndOnlyAValidIndexIsTaken) {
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

TEST_F(ValueForm, RepeatIsANonZeroInteger) {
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

TEST_F(ValueForm, ValuesRoundTripAndTheFileKeepsOneLinePerKey) {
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

TEST_F(ValueForm, ValuesTheCodePageHoldsAreWrittenPlainOthersInTheEscapedForm) {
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

TEST_F(ValueForm, FilesOfEarlierVersionsAndHandEditsReadAsPlainText) {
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

}  // namespace
}  // namespace nf::test
