// Where the settings live: beside the exe when a file is there or the folder takes one, in the
// user's application data when neither, and what a close and the next start then find.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "app/SingleInstance.h"
#include "settings/SettingsPlace.h"

namespace nf::test {
namespace {

const std::wstring kAppDataFolder = L"C:\\Users\\Ada\\AppData\\Roaming\\Nightfold";
const std::wstring kAppDataIni = kAppDataFolder + L"\\Nightfold.ini";

enum class Beside { kNone, kWritable, kReadOnly };
enum class Folder { kWritable, kReadOnly };
enum class AppData { kEmpty, kEarlierRun, kNone, kReadOnly };
enum class Place { kBeside, kAppData };
enum class Close { kEnds, kRefused };

struct Case {
  const char* what;
  Beside beside = Beside::kNone;
  Folder folder = Folder::kWritable;
  AppData appData = AppData::kEmpty;
  Place place = Place::kBeside;
  Close close = Close::kEnds;
  // The language the start reads: -1 for none (the chooser comes).
  int language = -1;
};

const char* Name(Place place) { return place == Place::kBeside ? "beside the exe" : "app data"; }

class SettingsPlace : public SettingsFixture {
 protected:
  void Arrange(const Case& c) {
    Destroy();
    platform = FakePlatform{};
    if (c.folder == Folder::kReadOnly) platform.readOnlyFolders.insert(L"C:\\Tools");
    if (c.beside != Beside::kNone) WriteIni("[Ayarlar]\r\nLanguage=0\r\n");
    if (c.beside == Beside::kReadOnly) platform.readOnlyFiles.insert(kIni);
    switch (c.appData) {
      case AppData::kEmpty:
        break;
      case AppData::kEarlierRun:
        platform.folders.insert(kAppDataFolder);
        platform.files[kAppDataIni] = "[Ayarlar]\r\nLanguage=1\r\n";
        break;
      case AppData::kNone:
        platform.roamingAppData.clear();
        break;
      case AppData::kReadOnly:
        platform.readOnlyFolders.insert(platform.roamingAppData);
        break;
    }
    Build();
  }
  std::vector<std::wstring> FilesIn(const std::wstring& folder) const {
    std::vector<std::wstring> found;
    for (const auto& [name, bytes] : platform.files)
      if (name.rfind(folder + L"\\", 0) == 0) found.push_back(name);
    return found;
  }
};

TEST_F(SettingsPlace, TheFileLivesBesideTheExeWhenItCanElseInTheUsersApplicationData) {
  const Case cases[] = {
      {.what = "a writable file beside the exe", .beside = Beside::kWritable, .language = 0},
      {.what = "a writable file in a folder the user cannot write",
       .beside = Beside::kWritable,
       .folder = Folder::kReadOnly,
       .language = 0},
      {.what = "a read-only file in a folder the user cannot write",
       .beside = Beside::kReadOnly,
       .folder = Folder::kReadOnly,
       .close = Close::kRefused,
       .language = 0},
      {.what = "no file, in a folder that takes one"},
      {.what = "no file, in a folder the user cannot write",
       .folder = Folder::kReadOnly,
       .place = Place::kAppData},
      {.what = "no file, the app-data file of an earlier run",
       .folder = Folder::kReadOnly,
       .appData = AppData::kEarlierRun,
       .place = Place::kAppData,
       .language = 1},
      {.what = "no file, and no application-data folder",
       .folder = Folder::kReadOnly,
       .appData = AppData::kNone,
       .close = Close::kRefused},
      {.what = "no file, and an application-data folder that takes nothing",
       .folder = Folder::kReadOnly,
       .appData = AppData::kReadOnly,
       .close = Close::kRefused},
      {.what = "a writable folder beside an app-data file of an earlier run",
       .appData = AppData::kEarlierRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(c);
    const std::wstring expected = c.place == Place::kBeside ? kIni : kAppDataIni;
    EXPECT_EQ(Narrow(settings::ChooseIniPath(platform)), Narrow(expected))
        << "expected the file " << Name(c.place);

    ShowMain();
    EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), c.language) << "language read at the start";
    SetControls(1, L"a.wav", L"note", true);
    app->Guard([&] { Form1->UserClose(); });
    if (c.close == Close::kRefused) {
      ASSERT_EQ(platform.messageBoxes.size(), 1u);
      EXPECT_EQ(platform.messageBoxes[0].text, L"Unable to write to C:\\Tools\\Nightfold.ini.");
      EXPECT_FALSE(app->Terminated());
      continue;
    }
    EXPECT_TRUE(platform.messageBoxes.empty())
        << "expected no message, got " << Narrow(platform.messageBoxes[0].text);
    EXPECT_TRUE(app->Terminated());
    const auto written = platform.files.find(expected);
    ASSERT_NE(written, platform.files.end()) << "expected a file " << Name(c.place);
    EXPECT_NE(written->second.find("Language=1\r\n"), std::string::npos) << written->second;
    // Nothing appears where the settings do not live.
    const std::vector<std::wstring> beside = FilesIn(L"C:\\Tools");
    if (c.place == Place::kAppData) {
      EXPECT_TRUE(beside.empty()) << "expected nothing beside the exe, got " << Narrow(beside[0]);
    } else if (c.appData != AppData::kEarlierRun) {
      EXPECT_FALSE(platform.folders.count(kAppDataFolder)) << "expected no app-data folder";
    }
  }
}

// The first start in a folder the user cannot write, its close, and the start after it.
TEST_F(SettingsPlace, AStartAfterAClosedFirstStartInAClosedFolderRemembers) {
  Arrange({.what = "first start", .folder = Folder::kReadOnly});
  ShowMain();
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), -1);
  SetControls(1, L"C:\\Sounds\\alarm.wav", L"note", true);
  app->Guard([&] { Form1->UserClose(); });
  ASSERT_TRUE(platform.messageBoxes.empty());
  EXPECT_EQ(profile::Printable(platform.files[kAppDataIni]),
            profile::Printable("[Ayarlar]\r\nLanguage=1\r\nalarm_ses_dosyasi=C:\\Sounds\\alarm.wav"
                               "\r\n" +
                               kNoteKey + "=note\r\nAlarm_tekrar=1\r\n"));

  Restart();
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), 1);
  EXPECT_EQ(Form2->cxTextEdit1.Text(), L"C:\\Sounds\\alarm.wav");
  EXPECT_TRUE(Form2->loop.Checked());
  EXPECT_TRUE(FilesIn(L"C:\\Tools").empty());
}

// The file read at the start is the one written at the close, whatever changes meanwhile, and
// the entry routine's choice, which names the running copy's lock, is the one used.
TEST_F(SettingsPlace, TheFileChosenAtTheStartIsTheOneWrittenAtTheClose) {
  Arrange({.what = "a closed folder", .folder = Folder::kReadOnly});
  ShowMain();
  platform.readOnlyFolders.clear();
  app->Guard([&] { Form1->UserClose(); });
  EXPECT_TRUE(platform.files.count(kAppDataIni));
  EXPECT_TRUE(FilesIn(L"C:\\Tools").empty());

  Destroy();
  platform = FakePlatform{};
  platform.folders.insert(L"D:\\Elsewhere");
  app = std::make_unique<widgets::Application>(platform);
  app::CreateForms(*app, L"D:\\Elsewhere\\Chosen.ini");
  ShowMain();
  app->Guard([&] { Form1->UserClose(); });
  EXPECT_TRUE(platform.files.count(L"D:\\Elsewhere\\Chosen.ini"));
  EXPECT_TRUE(FilesIn(L"C:\\Tools").empty());
  EXPECT_TRUE(platform.CallsOf({"AccessCheck", "SHGetKnownFolderPath"}).empty());
}

// The file is named after the exe's long name, even when it was started by its short one.
TEST_F(SettingsPlace, TheApplicationDataFileIsNamedAfterTheExesLongName) {
  platform.modulePath = L"C:\\PROGRA~1\\GECEYA~1.EXE";
  platform.shortFolders[L"C:\\Program Files"] = L"C:\\PROGRA~1";
  platform.shortFolders[L"C:\\Program Files\\Gece yarisi.exe"] = L"C:\\Program Files\\GECEYA~1.EXE";
  platform.readOnlyFolders.insert(L"C:\\Program Files");
  EXPECT_EQ(Narrow(settings::ChooseIniPath(platform)),
            Narrow(kAppDataFolder + L"\\Gece yarisi.ini"));
}

// One copy runs per settings file: two exes in two closed folders share the one app-data file
// of their name, and so one lock; a copy beside a file of its own has another.
TEST_F(SettingsPlace, TheRunningCopysLockFollowsTheChosenFile) {
  platform.readOnlyFolders = {L"C:\\Tools", L"C:\\Other"};
  const std::wstring first = app::InstanceKey(platform, settings::ChooseIniPath(platform));
  platform.modulePath = L"C:\\Other\\Nightfold.exe";
  const std::wstring second = app::InstanceKey(platform, settings::ChooseIniPath(platform));
  EXPECT_EQ(Narrow(second), Narrow(first));
  EXPECT_EQ(Narrow(first), Narrow(app::InstanceKey(platform, kAppDataIni)));

  platform.files[L"C:\\Other\\Nightfold.ini"] = "[Ayarlar]\r\n";
  EXPECT_NE(Narrow(app::InstanceKey(platform, settings::ChooseIniPath(platform))), Narrow(first));
}

// The folder's permissions are asked of the user's token, and nothing is made to find out.
TEST_F(SettingsPlace, TheFolderIsAskedWithoutMakingAnythingInIt) {
  struct Probe {
    const char* what;
    bool readOnly;
    bool tokenOpens = true;
    bool takes;
  };
  const Probe probes[] = {
      {"a folder the user may write", false, true, true},
      {"a folder the user may not write", true, true, false},
      {"a token that cannot be opened: as before, beside the exe", true, false, true},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    platform = FakePlatform{};
    if (p.readOnly) platform.readOnlyFolders.insert(L"C:\\Tools");
    platform.openTokenSucceeds = p.tokenOpens;
    EXPECT_EQ(settings::FolderTakesNewFile(platform, L"C:\\Tools"), p.takes);
    EXPECT_TRUE(platform.files.empty());
    EXPECT_TRUE(platform.CallsOf({"CreateFileW", "CreateDirectoryW", "DeleteFileW"}).empty());
    if (p.tokenOpens) {
      // Every handle opened is closed again.
      EXPECT_EQ(platform.CallsOf({"CloseHandle"}),
                (std::vector<std::string>{"CloseHandle(0x70)", "CloseHandle(0x71)"}));
      EXPECT_EQ(platform.CallsOf({"AccessCheck"}),
                std::vector<std::string>{"AccessCheck(descriptor 1, 0x71, 0x2)"});
    }
  }
}

}  // namespace
}  // namespace nf::test
