#include <gtest/gtest.h>

#include <string>

#include "host/SettingsFixture.h"

namespace nf::test {
namespace {

class IniText : public SettingsFixture {};

// Our own reading of an editor's file matches names as the profile functions do: ASCII letters
// in any case, blanks around names and values, one pair of quotes; the note key in either
// spelling an editor may show for byte 0xFD.
TEST_F(IniText, OwnReadingOfAnEditorsFileFindsKeysAsTheProfileFunctionsDo) {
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

TEST_F(IniText, AFileOfGarbageGivesWhatCanBeReadAndDefaultsForTheRest) {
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
