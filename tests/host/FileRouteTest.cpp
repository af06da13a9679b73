#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/SettingsFixture.h"

namespace nf::test {
namespace {

// Who writes an ANSI file: the profile functions, which drop its blank lines, or our own
// text, which keeps every line as it was.
enum class Writer { kProfile, kOwnText };
enum class Folder { kWritable, kReadOnly };
enum class Spelling { kCodePage, kShortName, kNone };

class FileRoute : public SettingsFixture {};

// The same save in every encoding, from every kind of folder: the bytes it leaves are pinned
// here, whichever way the file is read and written.
TEST_F(FileRoute, EverySaveLeavesTheBytesOfItsFilesEncodingAndReadsBack) {
  const std::wstring tools = L"C:\\Tools";
  const std::wstring sukru = L"C:\\\u015E\u00FCkr\u00FC";
  struct Place {
    const char* what;
    std::wstring folder;
    Spelling spelling = Spelling::kCodePage;
    Folder access = Folder::kWritable;
    Writer ansiWriter = Writer::kProfile;
  };
  const Place places[] = {
      {"a folder the code page spells", tools},
      {"a folder spelled by its short name", sukru, Spelling::kShortName},
      {"a folder nothing spells", sukru, Spelling::kNone, Folder::kWritable, Writer::kOwnText},
      {"a folder the user cannot write", tools, Spelling::kCodePage, Folder::kReadOnly},
      {"a folder the user cannot write, by its short name", sukru, Spelling::kShortName,
       Folder::kReadOnly},
      {"a folder the user cannot write and nothing spells", sukru, Spelling::kNone,
       Folder::kReadOnly, Writer::kOwnText},
  };
  enum class File { kAnsi, kUtf8, kUtf8Bom, kUtf16Le, kUtf16Be };
  const auto encode = [&](File file, const std::wstring& text) {
    switch (file) {
      case File::kUtf8:
        return Utf8(text);
      case File::kUtf8Bom:
        return "\xEF\xBB\xBF" + Utf8(text);
      case File::kUtf16Le:
        return Utf16(text, Order::kLittleEndian);
      case File::kUtf16Be:
        return Utf16(text, Order::kBigEndian);
      case File::kAnsi:
        break;
    }
    return std::string("not a Unicode file");
  };
  const std::wstring unicodeBefore =
      L"; M\u00FCzik\r\n\r\n[Ayarlar]\r\nLanguage=0\r\n\r\n[Di\u011Fer]\r\nx=1\r\n";
  const auto unicodeAfter = [](const std::wstring& sound) {
    return L"; M\u00FCzik\r\n\r\n[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=" + sound +
           L"\r\nHat\u0131rlatma_notu=Toplant\u0131 \u65E5\r\nAlarm_tekrar=1\r\n\r\n[Di\u011Fer]"
           L"\r\nx=1\r\n";
  };
  const std::string ansiBefore =
      "; M\xFCzik\r\n\r\n[Ayarlar]\r\nLanguage=0\r\n\r\n[Other]\r\nx=1\r\n";
  const auto ansiAfter = [](Writer writer, const std::string& sound) {
    const std::string blank = writer == Writer::kOwnText ? "\r\n" : "";
    return "; M\xFCzik\r\n" + blank + "[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=" + sound +
           "\r\nHat\xFDrlatma_notu={utf8}Toplant%C4%B1 %E6%97%A5\r\nAlarm_tekrar=1\r\n" + blank +
           "[Other]\r\nx=1\r\n";
  };
  std::string longEscaped = "{utf8}";
  for (int i = 0; i < 32767; ++i) longEscaped += "%E6%97%A5";
  struct Sound {
    const char* what;
    std::wstring text;
    std::string ansi;  // as an ANSI file under code page 1252 holds it
    Writer ansiWriter = Writer::kProfile;
  };
  const Sound sounds[] = {
      {"a path of the code page", L"C:\\M\u00FCzik\\a.wav", "C:\\M\xFCzik\\a.wav"},
      // Far more than the profile functions take, so our own text writes even an ANSI file.
      {"the longest path, every character escaped", std::wstring(32767, L'\u65E5'), longEscaped,
       Writer::kOwnText},
  };
  struct Kind {
    File file;
    const char* what;
  };
  const Kind kinds[] = {{File::kAnsi, "ANSI"},
                        {File::kUtf8, "UTF-8"},
                        {File::kUtf8Bom, "UTF-8 with a byte-order mark"},
                        {File::kUtf16Le, "UTF-16 LE"},
                        {File::kUtf16Be, "UTF-16 BE"}};

  for (const Place& place : places) {
    for (const Sound& sound : sounds) {
      for (const auto& [file, kind] : kinds) {
        SCOPED_TRACE(std::string(place.what) + ", " + sound.what + ", " + kind);
        Destroy();
        platform = FakePlatform{};
        const std::wstring ini = place.folder + L"\\Nightfold.ini";
        platform.modulePath = place.folder + L"\\Nightfold.exe";
        if (place.spelling == Spelling::kShortName)
          platform.shortFolders[place.folder] = L"C:\\SKR~1";
        if (place.access == Folder::kReadOnly) platform.readOnlyFolders.insert(place.folder);
        const bool ansi = file == File::kAnsi;
        platform.files[ini] = ansi ? ansiBefore : encode(file, unicodeBefore);
        Build();
        ShowMain();
        SetControls(1, sound.text, L"Toplant\u0131 \u65E5", true);
        Form1->Close();
        EXPECT_TRUE(app->Terminated());
        EXPECT_TRUE(platform.messageBoxes.empty());

        const Writer writer =
            ansi && place.ansiWriter == Writer::kProfile && sound.ansiWriter == Writer::kProfile
                ? Writer::kProfile
                : Writer::kOwnText;
        const std::string expected =
            ansi ? ansiAfter(writer, sound.ansi) : encode(file, unicodeAfter(sound.text));
        const std::string got = platform.files[ini];
        const auto differ = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
        const size_t at = static_cast<size_t>(differ.first - expected.begin());
        EXPECT_TRUE(got == expected)
            << "from byte " << at << " expected " << profile::Printable(expected.substr(at, 120))
            << "\ngot " << profile::Printable(got.substr(std::min(at, got.size()), 120));
        EXPECT_EQ(Writes().empty(), writer == Writer::kOwnText);
        EXPECT_EQ(platform.files.size(), 1u) << "a file was left beside the settings file";

        Restart();
        EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
        EXPECT_TRUE(Form2->cxTextEdit1.Text() == sound.text);
        EXPECT_EQ(Form2->cxMemo1.Text(), L"Toplant\u0131 \u65E5");
        EXPECT_TRUE(Form2->loop.Checked());
      }
    }
  }
}

// A settings file the user may write, in a folder the user may not (an exe under "Program
// Files"): no copy can be made beside it, so it is written where it is, and the program closes.
TEST_F(FileRoute, AWritableFileInAFolderTheUserCannotWriteIsWrittenInPlace) {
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
    // A folder that takes no new file is no file another program holds for a moment.
    EXPECT_EQ(platform.CallsOf({"Sleep"}), std::vector<std::string>{});
  }
  // The profile functions wrote the file itself.
  ASSERT_FALSE(Writes().empty());
  EXPECT_EQ(Writes().front(), Line("Language", "1", "C:\\Tools\\Nightfold.ini"));
}

}  // namespace
}  // namespace nf::test
