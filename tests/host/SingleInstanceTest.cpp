#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SingleInstance.h"
#include "fake/FakePlatform.h"

namespace nf::app {
namespace {

using test::FakePlatform;
using test::Narrow;

TEST(SingleInstance, OneKeyPerSpellingOfAPathWithoutRegardToCase) {
  const std::wstring key = InstanceKey(L"C:\\Tools\\Nightfold.ini");
  EXPECT_EQ(key.rfind(L"Nightfold-", 0), 0u);
  EXPECT_EQ(key.find(L'\\'), std::wstring::npos) << "a mutex name takes no backslash";
  EXPECT_EQ(InstanceKey(L"c:\\TOOLS\\nightfold.INI"), key);
  EXPECT_EQ(InstanceKey(L"C:/Tools/Nightfold.ini"), key);

  const wchar_t* const others[] = {L"C:\\Tools\\Nightfold2.ini", L"D:\\Tools\\Nightfold.ini",
                                   L"C:\\Araçlar\\Nightfold.ini", L"C:\\Tools\\Gece.ini"};
  for (const wchar_t* other : others) EXPECT_NE(InstanceKey(other), key);
}

// The folder C:\Tools reached in every way Windows offers: one settings file, one key. Another
// folder or another file name is another settings file.
TEST(SingleInstance, OneKeyPerSettingsFileWhateverPathReachesIt) {
  FakePlatform platform;
  platform.folders = {L"C:\\Tools", L"C:\\Other", L"D:\\Tools"};
  platform.shortFolders[L"C:\\Tools"] = L"C:\\TOOLS~1";
  platform.links[L"S:\\"] = L"C:\\Tools";                              // another drive letter
  platform.links[L"C:\\Users\\me\\Masaüstü\\Araçlar"] = L"C:\\Tools";  // a link or junction
  const std::wstring key = InstanceKey(platform, L"C:\\Tools\\Nightfold.ini");
  EXPECT_EQ(key.rfind(L"Nightfold-", 0), 0u);
  EXPECT_EQ(key.find(L'\\'), std::wstring::npos) << "a mutex name takes no backslash";

  enum class File { Same, Another };  // the settings file the path names
  struct Case {
    const wchar_t* path;
    File file;
  };
  const Case cases[] = {
      {.path = L"c:\\TOOLS\\nightfold.INI", .file = File::Same},
      {.path = L"C:\\TOOLS~1\\Nightfold.ini", .file = File::Same},
      {.path = L"S:\\Nightfold.ini", .file = File::Same},
      {.path = L"C:\\Users\\me\\Masaüstü\\Araçlar\\Nightfold.ini", .file = File::Same},
      {.path = L"C:\\Tools\\Gece.ini", .file = File::Another},
      {.path = L"C:\\Other\\Nightfold.ini", .file = File::Another},
      {.path = L"D:\\Tools\\Nightfold.ini", .file = File::Another},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.path));
    EXPECT_EQ(InstanceKey(platform, c.path) == key, c.file == File::Same) << "the same key";
  }
  // What it opened to learn the folder's identity it also closed.
  EXPECT_TRUE(platform.openFiles.empty());
}

// A folder that cannot be opened still gives the key of its path rather than none.
TEST(SingleInstance, AFolderThatCannotBeOpenedIsToldByItsPath) {
  FakePlatform platform;
  platform.modulePath = L"C:\\Tools\\Nightfold.exe";
  EXPECT_EQ(InstanceKey(platform, L"X:\\Gone\\Nightfold.ini"),
            InstanceKey(L"X:\\Gone\\Nightfold.ini"));
  EXPECT_NE(InstanceKey(platform, L"C:\\Tools\\Nightfold.ini"),
            InstanceKey(L"C:\\Tools\\Nightfold.ini"));
}

// Whether this copy is the first, from what the system answers for the lock's name. A lock
// made by a copy of higher integrity (run elevated) or of another user cannot be opened: the
// system answers access denied, and that copy runs all the same.
TEST(SingleInstance, ALockAnotherCopyHoldsMakesThisOneSecondEvenWhereItCannotBeOpened) {
  const std::wstring key = InstanceKey(L"C:\\Tools\\Nightfold.ini");
  const std::wstring name = L"Local\\" + key;
  enum class Holder { kNone, kThisUser, kElevatedOrOtherUser };
  struct Case {
    const char* what;
    Holder holder;
    bool first;
  };
  const Case cases[] = {
      {"no other copy", Holder::kNone, true},
      {"a copy of this user", Holder::kThisUser, false},
      {"an elevated copy or another user's", Holder::kElevatedOrOtherUser, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform platform;
    if (c.holder == Holder::kThisUser) platform.mutexes.insert(name);
    if (c.holder == Holder::kElevatedOrOtherUser) platform.deniedMutexes.insert(name);
    {
      const InstanceLock lock(platform, key);
      EXPECT_EQ(lock.IsFirst(), c.first);
      EXPECT_EQ(platform.CallsOf({"CreateMutexW"}),
                std::vector<std::string>{"CreateMutexW(" + Narrow(name) + ")"});
    }
    EXPECT_TRUE(platform.openMutexes.empty()) << "the lock's handle was left open";
  }
}

// The lock is held while its copy runs and no longer: a start after the first copy has ended
// is a first copy again.
TEST(SingleInstance, ALockIsHeldWhileItsCopyRuns) {
  FakePlatform platform;
  const std::wstring key = InstanceKey(L"C:\\Tools\\Nightfold.ini");
  {
    const InstanceLock first(platform, key);
    const InstanceLock second(platform, key);
    const InstanceLock other(platform, InstanceKey(L"C:\\Other\\Nightfold.ini"));
    EXPECT_TRUE(first.IsFirst());
    EXPECT_FALSE(second.IsFirst());
    EXPECT_TRUE(other.IsFirst()) << "another settings file";
  }
  EXPECT_TRUE(InstanceLock(platform, key).IsFirst());
}

// A second start asks the running copy to come forward. With no copy answering, a lock this
// start could open is another program's, and a message says so, naming the settings file; a
// lock it could not open is an elevated copy's or another user's, which need not hear it.
TEST(SingleInstance, ASecondStartNobodyAnswersForTellsOfTheProgramHoldingTheLock) {
  const std::wstring iniPath = L"C:\\Tools\\Nightfold.ini";
  const std::wstring name = L"Local\\" + InstanceKey(iniPath);
  enum class Holder { kThisUser, kElevatedOrOtherUser };
  enum class Answer { kNone, kRunningCopy };
  enum class Told { kNothing, kLockHeld };
  struct Case {
    const char* what;
    Holder holder;
    Answer answer;
    Told told;
  };
  const Case cases[] = {
      {"the running copy answers", Holder::kThisUser, Answer::kRunningCopy, Told::kNothing},
      {"a lock nobody answers for", Holder::kThisUser, Answer::kNone, Told::kLockHeld},
      {"an elevated copy answers", Holder::kElevatedOrOtherUser, Answer::kRunningCopy,
       Told::kNothing},
      {"an elevated copy cannot hear", Holder::kElevatedOrOtherUser, Answer::kNone, Told::kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform platform;
    if (c.holder == Holder::kThisUser) platform.mutexes.insert(name);
    if (c.holder == Holder::kElevatedOrOtherUser) platform.deniedMutexes.insert(name);
    const InstanceLock lock(platform, InstanceKey(iniPath));
    ASSERT_FALSE(lock.IsFirst());
    int summons = 0;
    EndSecondStart(platform, lock, iniPath, [&] {
      ++summons;
      return c.answer == Answer::kRunningCopy;
    });
    EXPECT_EQ(1, summons);
    if (c.told == Told::kNothing) {
      EXPECT_TRUE(platform.messageBoxes.empty())
          << "expected no message, got " << Narrow(platform.messageBoxes.front().text);
      continue;
    }
    ASSERT_EQ(1u, platform.messageBoxes.size());
    const auto& box = platform.messageBoxes.front();
    EXPECT_EQ(L"Nightfold", box.caption);
    EXPECT_EQ(0u, box.owner);
    EXPECT_EQ(0x10u, box.type) << "an error with its OK button";
    EXPECT_NE(std::wstring::npos, box.text.find(L"\n" + iniPath + L"\n")) << Narrow(box.text);
    EXPECT_NE(std::wstring::npos, box.text.find(L"Another program holds the lock"))
        << Narrow(box.text);
  }
}

// Settings files that are links to one file, in two folders: one settings file, one key; a
// link to another file is another settings file. A plain settings file keeps the key of its
// folder and name.
TEST(SingleInstance, SettingsFilesLinkedToOneFileShareAKey) {
  FakePlatform platform;
  platform.files[L"C:\\Sync\\Nightfold.ini"] = "[Ayarlar]\r\n";
  platform.files[L"C:\\Sync\\Other.ini"] = "[Ayarlar]\r\n";
  platform.fileLinks[L"C:\\Tools\\Nightfold.ini"] = L"C:\\Sync\\Nightfold.ini";
  platform.fileLinks[L"D:\\Apps\\Nightfold.ini"] = L"C:\\Sync\\Nightfold.ini";
  platform.fileLinks[L"E:\\Nightfold.ini"] = L"C:\\Sync\\Other.ini";
  const std::wstring key = InstanceKey(platform, L"C:\\Sync\\Nightfold.ini");
  EXPECT_EQ(InstanceKey(platform, L"C:\\Tools\\Nightfold.ini"), key);
  EXPECT_EQ(InstanceKey(platform, L"D:\\Apps\\Nightfold.ini"), key);
  EXPECT_NE(InstanceKey(platform, L"E:\\Nightfold.ini"), key);
  EXPECT_NE(InstanceKey(platform, L"C:\\Sync\\Other.ini"), key);
  EXPECT_TRUE(platform.openFiles.empty());
}

}  // namespace
}  // namespace nf::app
