#include <gtest/gtest.h>

#include <string>

#include "host/SettingsFixture.h"

namespace nf::test {
namespace {

class EditorText : public SettingsFixture {};

// An exe named in letters the code page lacks: the settings file's own name cannot be given to
// the profile functions, whether or not the volume keeps short names.
TEST_F(EditorText, AnExeNamedOutsideTheCodePageKeepsItsSettings) {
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

// A file an editor saved in UTF-8 or UTF-16 reads as the editor meant it, and a close changes
// only the four values, in the file's own encoding, with one note key.
TEST_F(EditorText, FilesAnEditorSavedInUnicodeReadAsMeantAndKeepTheirEncoding) {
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
TEST_F(EditorText, AFileWithTheNoteKeyTwiceGivesTheNoteBackAndKeepsOneKey) {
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

}  // namespace
}  // namespace nf::test
