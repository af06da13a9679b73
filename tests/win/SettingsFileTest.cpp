// The settings file on the real system: real files, the real profile functions, the process's
// own ANSI code page. tests/CMakeLists.txt runs these tests a second time under code page
// 1254 (NF_EXPECT_ACP names the code page a run must have).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "fake/FakePlatform.h"
#include "fake/FakeProfile.h"
#include "platform/Error.h"
#include "platform/win32/Win32Platform.h"
#include "settings/Settings.h"
#include "ui/Forms.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::test {
namespace {

namespace fs = std::filesystem;
using profile::Printable;

const std::string kNoteKey = "Hat\xFDrlatma_notu";

// The real system, except that the executable seems to live in the test's folder and message
// boxes are recorded instead of shown.
class TestPlatform : public platform::Win32Platform {
 public:
  std::wstring modulePath;
  struct Box {
    std::wstring text;
    std::wstring caption;
    unsigned type;
  };
  std::vector<Box> boxes;

  // Runs at each pause a save makes before it tries again, before the pause.
  std::function<void()> whilePausing;
  std::uint32_t pausedMilliseconds = 0;

  std::wstring GetModuleFileNameW() override { return modulePath; }
  void Sleep(std::uint32_t milliseconds) override {
    pausedMilliseconds += milliseconds;
    if (whilePausing) whilePausing();
    Win32Platform::Sleep(milliseconds);
  }
  int MessageBoxW(WindowHandle, const std::wstring& text, const std::wstring& caption,
                  unsigned type) override {
    boxes.push_back({text, caption, type});
    return IDOK;
  }
};

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* expected = std::getenv("NF_EXPECT_ACP")) {
      ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)))
          << "this run must have the ANSI code page " << expected << " (Wine takes it from LC_ALL)";
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(::testing::TempDir()) / "nightfold-settings" /
              (std::string(info->name()) + "-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "Nightfold.ini").wstring();
    platform_.modulePath = (folder_ / "Nightfold.exe").wstring();
  }
  void TearDown() override {
    if (app_) {
      app_.reset();
      app::ForgetForms();
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  std::string FileBytes() const {
    std::ifstream in(fs::path(path_), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(const std::string& bytes) const {
    std::ofstream out(fs::path(path_), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  settings::Values ReadBack() {
    const auto values = settings::Read(platform_, path_);
    EXPECT_TRUE(values.has_value());
    return values.value_or(settings::Values{});
  }
  // The program as the entry routine builds it, headless, started and shown.
  void StartProgram() {
    if (app_) {
      app_.reset();
      app::ForgetForms();
    }
    app_ = std::make_unique<widgets::Application>(platform_);
    app::CreateForms(*app_);
    app_->Run();
  }

  TestPlatform platform_;
  fs::path folder_;
  std::wstring path_;
  std::unique_ptr<widgets::Application> app_;
};

TEST_F(SettingsFile, AFreshStartWritesTheFourKeysByteForByte) {
  settings::Write(
      platform_, path_,
      settings::Values{
          .language = 1, .soundFile = L"C:\\Sounds\\alarm.wav", .note = L"Not", .repeat = true});
  EXPECT_EQ(Printable(FileBytes()),
            Printable("[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=C:\\Sounds\\alarm.wav\r\n" +
                      kNoteKey + "=Not\r\nAlarm_tekrar=1\r\n"));

  fs::remove(path_);
  settings::Write(platform_, path_,
                  settings::Values{.language = -1, .soundFile = L"", .note = L"", .repeat = false});
  EXPECT_EQ(Printable(FileBytes()), Printable("[Ayarlar]\r\nLanguage=-1\r\nalarm_ses_dosyasi=\r\n" +
                                              kNoteKey + "=\r\nAlarm_tekrar=0\r\n"));
}

TEST_F(SettingsFile, TheProgramCreatesTheFileOnCloseAndReadsItAtTheNextStart) {
  StartProgram();
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), -1);  // nothing to read
  Form2->cxComboBox1.SetItemIndex(1);
  Form2->cxTextEdit1.SetText(L"C:\\Sounds\\alarm.wav");
  Form2->cxMemo1.SetText(L"Toplantı\r\nsaat 3");
  Form2->loop.SetChecked(true);
  Form1->Close();
  EXPECT_TRUE(app_->Terminated());
  EXPECT_TRUE(platform_.boxes.empty());

  StartProgram();
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
  EXPECT_EQ(Form2->cxTextEdit1.Text(), L"C:\\Sounds\\alarm.wav");
  EXPECT_EQ(Form2->cxMemo1.Text(), L"Toplantı\r\nsaat 3");
  EXPECT_TRUE(Form2->loop.Checked());
}

TEST_F(SettingsFile, AHandEditedFileKeepsItsCommentsOtherSectionsAndKeySpelling) {
  WriteFile(
      "; Nightfold\r\n[Other]\r\nKey=Value\r\n\r\n[ayarlar]\r\n; 0 Turkish, 1 English\r\n"
      "LANGUAGE=0\r\nALARM_TEKRAR=0\r\nExtra=keep me\r\n[Last]\r\nx=1\r\n");
  settings::Write(
      platform_, path_,
      settings::Values{.language = 1, .soundFile = L"a.wav", .note = L"note", .repeat = true});

  // Without blank lines, which the profile functions may drop.
  std::vector<std::string> lines;
  const std::string bytes = FileBytes();
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    if (end > start) lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  const std::vector<std::string> expected = {"; Nightfold",
                                             "[Other]",
                                             "Key=Value",
                                             "[ayarlar]",
                                             "; 0 Turkish, 1 English",
                                             "LANGUAGE=1",
                                             "ALARM_TEKRAR=1",
                                             "Extra=keep me",
                                             "alarm_ses_dosyasi=a.wav",
                                             kNoteKey + "=note",
                                             "[Last]",
                                             "x=1"};
  EXPECT_EQ(lines, expected) << Printable(bytes);

  const settings::Values read = ReadBack();
  EXPECT_EQ(read.language, 1);
  EXPECT_EQ(read.soundFile, L"a.wav");
  EXPECT_EQ(read.note, L"note");
  EXPECT_TRUE(read.repeat);
}

TEST_F(SettingsFile, QuotedAndBlankPaddedValuesReadWithoutTheirQuotesAndOuterBlanks) {
  WriteFile("[Ayarlar]\r\nLanguage =  1  \r\nalarm_ses_dosyasi = \"C:\\My Sounds\\a.wav\"  \r\n" +
            kNoteKey + "='  inner blanks kept  '\r\nAlarm_tekrar=\t1\t\r\n");
  const settings::Values read = ReadBack();
  EXPECT_EQ(read.language, 1);
  EXPECT_EQ(read.soundFile, L"C:\\My Sounds\\a.wav");
  EXPECT_EQ(read.note, L"  inner blanks kept  ");
  EXPECT_TRUE(read.repeat);
}

TEST_F(SettingsFile, NotesAndPathsRoundTripExactlyWithOneLinePerKey) {
  std::wstring longNote;
  while (longNote.size() < 2047) longNote += L"Toplantı notu, satır ";
  longNote.resize(2047);
  std::wstring longAscii;
  while (longAscii.size() < 2047) longAscii += L"meeting at three ";
  longAscii.resize(2047);
  struct Case {
    const char* what;
    std::wstring sound;
    std::wstring note;
  };
  const Case cases[] = {
      {"the longest note in plain bytes", L"a.wav", longAscii},
      {"the longest note with Turkish letters", L"a.wav", longNote},
      {"the longest note, escaped to the 32 766 bytes the profile functions pass on", L"a.wav",
       std::wstring(2047, L'\u65E5')},
      {"the longest path, each character escaped: beyond the profile functions",
       std::wstring(settings::kMaxPathChars, L'\u65E5'), L"note"},
      {"pasted lines", L"a.wav", L"Birinci satır\r\nİkinci satır\r\n\r\n\tson\n"},
      {"outside either code page", L"C:\\Müzik\\Şarkı ðý.wav",
       L"ş ğ ı İ Ş Ğ ð ý þ Ð Ý Þ Ωμέγα 日本 \U0001F600"},
      {"plain text starting with the marker", L"{utf8}%41.wav", L"{utf8}"},
      // Escaped under both code pages; a plain value loses its end blanks, as it always has.
      {"blank at the end of an escaped value", L"a.wav", L"ş ð "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path_);
    try {
      settings::Write(
          platform_, path_,
          settings::Values{.language = 0, .soundFile = c.sound, .note = c.note, .repeat = false});
    } catch (const Error& e) {
      ADD_FAILURE() << std::string(e.message().begin(), e.message().end());
    }
    const std::string bytes = FileBytes();
    size_t lineEnds = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        ++lineEnds;
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r');
      }
    }
    EXPECT_EQ(lineEnds, 5u);
    const settings::Values read = ReadBack();
    EXPECT_EQ(read.soundFile, c.sound);
    EXPECT_EQ(read.note, c.note);
  }
}

TEST_F(SettingsFile, ValuesTheCodePageHoldsStayInIt) {
  const bool turkish = GetACP() == 1254;
  struct Case {
    std::wstring note;
    std::string stored;
  };
  const Case cases[] = {
      {L"Café €", "Caf\xE9 \x80"},
      {L"Ayşe", turkish ? "Ay\xFE"
                          "e"
                        : "{utf8}Ay%C5%9Fe"},
      {L"Þór", turkish ? "{utf8}%C3%9E%C3%B3r" : "\xDE\xF3r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.stored));
    settings::Write(
        platform_, path_,
        settings::Values{.language = 0, .soundFile = L"", .note = c.note, .repeat = false});
    EXPECT_NE(FileBytes().find("\r\n" + kNoteKey + "=" + c.stored + "\r\n"), std::string::npos)
        << Printable(FileBytes());
    EXPECT_EQ(ReadBack().note, c.note);
  }
}

// Wine 8 crashes on a value of 32 767 bytes and keeps 4 464 bytes of one of 70 000: a note
// that long is refused before anything is written, and says why.
TEST_F(SettingsFile, ANoteTooLongForTheFileIsRefusedWithItsReasonNeverACrashOrACut) {
  for (size_t length : {size_t{2048}, size_t{32767}, size_t{70000}}) {
    SCOPED_TRACE(length);
    WriteFile("[Ayarlar]\r\nLanguage=1\r\n");
    try {
      settings::Write(
          platform_, path_,
          settings::Values{
              .language = 0, .soundFile = L"", .note = std::wstring(length, L'n'), .repeat = true});
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), L"The reminder note is too long to be saved in " + path_ +
                                 L" (at most 2047 characters)");
    }
    EXPECT_EQ(FileBytes(), "[Ayarlar]\r\nLanguage=1\r\n");
  }
}

TEST_F(SettingsFile, AHandWrittenValueLongerThanAnyReadBufferIsReadWhole) {
  WriteFile("[Ayarlar]\r\nalarm_ses_dosyasi=" + std::string(100000, 's') + "\r\nLanguage=1\r\n");
  const settings::Values read = ReadBack();
  EXPECT_EQ(read.soundFile, std::wstring(100000, L's'));
  EXPECT_EQ(read.language, 1);
}

TEST_F(SettingsFile, AFolderNamedLikeTheFileIsNothingToReadAndAWriteFailureToShow) {
  ASSERT_TRUE(CreateDirectoryW(path_.c_str(), nullptr));
  StartProgram();
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), -1);
  Form2->cxMemo1.SetText(L"note");
  // As the window procedure runs a close.
  app_->Guard([&] { Form1->UserClose(); });
  ASSERT_EQ(platform_.boxes.size(), 1u);
  EXPECT_EQ(platform_.boxes[0].text, L"Unable to write to " + path_ + L".");
  EXPECT_EQ(platform_.boxes[0].caption, L"Nightfold");
  EXPECT_EQ(platform_.boxes[0].type, static_cast<unsigned>(MB_OK | MB_ICONERROR));
  EXPECT_TRUE(Form1->Visible());
  EXPECT_FALSE(app_->Terminated());

  // The end of the session shows nothing.
  Form1->UserEndSession();
  EXPECT_EQ(platform_.boxes.size(), 1u);
}

TEST_F(SettingsFile, AFileOfGarbageOrAnotherEncodingNeverBreaksTheRead) {
  std::string noise;
  unsigned seed = 4711;
  for (int i = 0; i < 8192; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise += static_cast<char>(seed >> 16);
  }
  std::string utf16 = "\xFF\xFE";
  for (char c : "[Ayarlar]\r\nLanguage=1\r\n" + kNoteKey + "=x\r\n") {
    utf16 += c;
    utf16 += '\0';
  }
  struct Case {
    const char* what;
    std::string file;
    int language;
  };
  const Case cases[] = {
      {"noise", noise, 0},
      {"UTF-16 with a byte order mark", utf16, 1},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF[Ayarlar]\r\nLanguage=1\r\n", 1},
      {"noise around a readable key", noise.substr(0, 500) + "\r\n[Ayarlar]\r\nLanguage=1\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.file);
    const settings::Values read = ReadBack();
    EXPECT_EQ(read.language, c.language);
    if (c.file == utf16) {
      EXPECT_EQ(read.note, L"x");
    }
    if (c.language == 0) {
      EXPECT_EQ(read.soundFile, L"");
      EXPECT_EQ(read.note, L"");
      EXPECT_FALSE(read.repeat);
    }
  }
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

// A folder whose name the ANSI code page cannot spell (a CJK name exists in neither 1252 nor
// 1254) is reached through its short name, so the settings are kept and the program closes.
TEST_F(SettingsFile, AFolderNamedOutsideTheCodePageStillKeepsTheSettings) {
  const fs::path unusual = folder_ / L"\u6708\u591c";
  // Wine names files in the host's character set: without a UTF-8 locale there, such a
  // folder cannot exist at all.
  if (!CreateDirectoryW(unusual.c_str(), nullptr))
    GTEST_SKIP() << "this system cannot name a folder " << unusual.string();
  platform_.modulePath = (unusual / "Nightfold.exe").wstring();
  if (platform_.GetShortPathNameW(unusual.wstring()).empty())
    GTEST_SKIP() << "this volume keeps no short names";
  StartProgram();
  Form2->cxComboBox1.SetItemIndex(1);
  Form2->cxMemo1.SetText(L"Gece");
  Form1->Close();
  EXPECT_TRUE(app_->Terminated());
  EXPECT_TRUE(platform_.boxes.empty());
  EXPECT_TRUE(fs::exists(unusual / "Nightfold.ini"));

  StartProgram();
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
  EXPECT_EQ(Form2->cxMemo1.Text(), L"Gece");
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

std::string Utf16Le(const std::wstring& text) {
  std::string out = "\xFF\xFE";
  for (wchar_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>((c >> 8) & 0xFF);
  }
  return out;
}

std::string Utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

// Files saved by a text editor: read as the editor meant them under either code page, and a
// close leaves one note key, the file's encoding and its other lines.
TEST_F(SettingsFile, AFileAnEditorSavedInUnicodeReadsAsMeantAndKeepsOneNoteKey) {
  const std::wstring before =
      L"; el ile\r\n[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=C:\\M\u00FCzik\\\u015Eark\u0131."
      L"wav\r\nHat\u0131rlatma_notu=Toplant\u0131 \u65E5\r\nAlarm_tekrar=1\r\n[Di\u011Fer]\r\n"
      L"a=\u011F\r\n";
  const std::wstring after =
      L"; el ile\r\n[Ayarlar]\r\nLanguage=0\r\nalarm_ses_dosyasi=C:\\M\u00FCzik\\\u015Eark\u0131."
      L"wav\r\nHat\u0131rlatma_notu=Ak\u015Fam\r\nAlarm_tekrar=0\r\n[Di\u011Fer]\r\na=\u011F\r\n";
  struct Case {
    const char* what;
    std::string (*encode)(const std::wstring&);
    std::string mark;
  };
  const Case cases[] = {{"UTF-16 LE with a byte-order mark", Utf16Le, ""},
                        {"UTF-8 with a byte-order mark", Utf8, "\xEF\xBB\xBF"},
                        {"UTF-8 without one", Utf8, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.mark + c.encode(before));
    settings::Values read = ReadBack();
    EXPECT_EQ(read.language, 1);
    EXPECT_EQ(read.soundFile, L"C:\\M\u00FCzik\\\u015Eark\u0131.wav");
    EXPECT_EQ(read.note, L"Toplant\u0131 \u65E5");
    EXPECT_TRUE(read.repeat);
    settings::Write(
        platform_, path_,
        settings::Values{
            .language = 0, .soundFile = read.soundFile, .note = L"Ak\u015Fam", .repeat = false});
    EXPECT_EQ(Printable(FileBytes()), Printable(c.mark + c.encode(after)));
    EXPECT_EQ(ReadBack().note, L"Ak\u015Fam");
  }
}

std::vector<std::wstring> FolderEntries(const fs::path& folder) {
  std::vector<std::wstring> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().wstring());
  return names;
}

// An exe whose own name the code page cannot spell; the save goes through a copy with a plain
// name, so nothing but the settings file is left beside it.
TEST_F(SettingsFile, AnExeNamedOutsideTheCodePageKeepsItsSettingsAndLeavesNoCopy) {
  const std::wstring name = L"\u03A9\u03BC\u03AD\u03B3\u03B1";  // Greek: in neither 1252 nor 1254
  platform_.modulePath = (folder_ / (name + L".exe")).wstring();
  const fs::path ini = folder_ / (name + L".ini");
  const HANDLE probe = CreateFileW(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  if (probe == INVALID_HANDLE_VALUE)
    GTEST_SKIP() << "this system cannot name a file in Greek letters";
  CloseHandle(probe);
  DeleteFileW(ini.c_str());
  StartProgram();
  Form2->cxComboBox1.SetItemIndex(1);
  Form2->cxMemo1.SetText(L"Gece \U0001F319");
  Form1->Close();
  EXPECT_TRUE(app_->Terminated());
  EXPECT_TRUE(platform_.boxes.empty());
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::wstring>{name + L".ini"});

  StartProgram();
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
  EXPECT_EQ(Form2->cxMemo1.Text(), L"Gece \U0001F319");
}

TEST_F(SettingsFile, ANoteLongerThanTheLimitIsReadCutNeverInsideASurrogatePair) {
  const size_t limit = 2047;
  const std::string pair = "%F0%9F%98%80";  // U+1F600: two UTF-16 units
  struct Case {
    const char* what;
    std::string stored;
    std::wstring note;
  };
  const Case cases[] = {
      {"plain", std::string(limit + 100, 'n'), std::wstring(limit, L'n')},
      {"a pair across the limit", "{utf8}" + std::string(limit - 1, 'n') + pair,
       std::wstring(limit - 1, L'n')},
      {"a pair just inside", "{utf8}" + std::string(limit - 2, 'n') + pair + "n",
       std::wstring(limit - 2, L'n') + L"\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("[Ayarlar]\r\n" + kNoteKey + "=" + c.stored + "\r\n");
    EXPECT_EQ(ReadBack().note, c.note);
  }
}

// A save replaces the file in one step: what another program holds open of the old file stays
// the old file, and a failed save leaves no copy behind.
TEST_F(SettingsFile, ASaveReplacesTheFileWholeAndAFailedOneLeavesItAsItWas) {
  WriteFile("; mine\r\n[Ayarlar]\r\nLanguage=0\r\n");
  settings::Write(
      platform_, path_,
      settings::Values{.language = 1, .soundFile = L"a.wav", .note = L"n", .repeat = true});
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::wstring>{L"Nightfold.ini"});
  EXPECT_EQ(FileBytes(), "; mine\r\n[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=a.wav\r\n" +
                             kNoteKey + "=n\r\nAlarm_tekrar=1\r\n");

  // Open without leave to replace it: the save fails, says so, and changes nothing.
  const HANDLE held =
      CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string before = FileBytes();
  try {
    settings::Write(
        platform_, path_,
        settings::Values{.language = 0, .soundFile = L"b.wav", .note = L"m", .repeat = false});
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), L"Unable to write to " + path_);
  }
  CloseHandle(held);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::wstring>{L"Nightfold.ini"});
}

// Another program holds the settings file open without sharing it: a save waits for it while
// it holds on for a moment, and gives up on it after about a second at a close, sooner when the
// session ends, leaving the file as it was.
TEST_F(SettingsFile, ASaveWaitsAMomentForAFileAnotherProgramHolds) {
  enum class Holds { kAMoment, kOn };
  enum class Save { kAtClose, kQuiet };
  struct Case {
    const char* what;
    Holds holds;
    Save save;
    std::uint32_t paused;  // milliseconds
  };
  const Case cases[] = {
      {"held until the first pause, at a close", Holds::kAMoment, Save::kAtClose, 50},
      {"held until the first pause, at the session's end", Holds::kAMoment, Save::kQuiet, 50},
      {"held on, at a close", Holds::kOn, Save::kAtClose, 1000},
      {"held on, at the session's end", Holds::kOn, Save::kQuiet, 300},
  };
  const settings::Values values{.language = 1, .soundFile = L"a.wav", .note = L"n", .repeat = true};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("[Ayarlar]\r\nLanguage=0\r\n");
    HANDLE held = CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    platform_.pausedMilliseconds = 0;
    platform_.whilePausing = [&] {
      if (c.holds == Holds::kAMoment && held != INVALID_HANDLE_VALUE) {
        CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
      }
    };
    bool saved = false;
    if (c.save == Save::kQuiet) {
      saved = settings::WriteQuietly(platform_, path_, values);
    } else {
      try {
        settings::Write(platform_, path_, values);
        saved = true;
      } catch (const Error& e) {
        EXPECT_EQ(e.message(), L"Unable to write to " + path_);
      }
    }
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    platform_.whilePausing = nullptr;
    EXPECT_EQ(saved, c.holds == Holds::kAMoment);
    EXPECT_EQ(platform_.pausedMilliseconds, c.paused);
    EXPECT_EQ(FileBytes().find("Language=1") != std::string::npos, saved) << FileBytes();
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::wstring>{L"Nightfold.ini"});
  }
}

// A save killed midway leaves its copy; the next save writes over that very copy and puts it in
// place. Another program's temporary file and the copy of another settings file in the folder
// (a renamed exe beside this one, whose save may be at work) stay as they are.
TEST_F(SettingsFile, ASaveTakesUpTheCopyASaveCutShortLeftAndNothingElse) {
  const std::vector<std::pair<std::wstring, std::string>> others = {
      {L"nf1A.tmp", "another program's"},
      {L"Nightfold-save-a6aeef5d.tmp", "Gece.ini's save at work"},
  };
  for (const auto& [name, bytes] : others) std::ofstream(folder_ / name, std::ios::binary) << bytes;
  std::ofstream(folder_ / L"Nightfold-save-2683072a.tmp", std::ios::binary)
      << std::string(10 << 20, 'x');
  WriteFile("[Ayarlar]\r\nLanguage=0\r\n");
  settings::Write(
      platform_, path_,
      settings::Values{.language = 1, .soundFile = L"a.wav", .note = L"n", .repeat = true});
  EXPECT_EQ(FileBytes(), "[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=a.wav\r\n" + kNoteKey +
                             "=n\r\nAlarm_tekrar=1\r\n");
  std::vector<std::wstring> entries = FolderEntries(folder_);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::wstring>{L"Nightfold-save-a6aeef5d.tmp", L"Nightfold.ini",
                                                L"nf1A.tmp"}));
  for (const auto& [name, bytes] : others) {
    std::ifstream in(folder_ / name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << Narrow(name);
  }
}

// One key for the settings file however its folder is spelled: the short (8.3) name, letters
// in another case, a trailing separator's absence; another file name or folder is another key.
TEST_F(SettingsFile, TheSingleInstanceKeyNamesTheFileNotItsSpelling) {
  const fs::path longFolder = folder_ / L"Settings folder with a long name";
  fs::create_directories(longFolder);
  fs::create_directories(folder_ / L"other");
  const std::wstring shortFolder = platform_.GetShortPathNameW(longFolder.wstring());
  ASSERT_FALSE(shortFolder.empty());
  ASSERT_NE(shortFolder, longFolder.wstring());
  std::wstring upper = longFolder.wstring();
  for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
  const std::wstring key = app::InstanceKey(platform_, (longFolder / L"Nightfold.ini").wstring());
  EXPECT_EQ(app::InstanceKey(platform_, shortFolder + L"\\Nightfold.ini"), key);
  EXPECT_EQ(app::InstanceKey(platform_, upper + L"\\NIGHTFOLD.INI"), key);
  EXPECT_NE(app::InstanceKey(platform_, (longFolder / L"Gece.ini").wstring()), key);
  EXPECT_NE(app::InstanceKey(platform_, (folder_ / L"other" / L"Nightfold.ini").wstring()), key);
  // Not merely the path's key: the folder was opened and told by its identity.
  EXPECT_NE(app::InstanceKey((longFolder / L"Nightfold.ini").wstring()), key);
}

}  // namespace
}  // namespace nf::test
