#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "host/SettingsFixture.h"

namespace nf::test {
namespace {

class AtomicSave : public SettingsFixture {};

// The power fails at each step of a save in turn: the file is then the old one or the new one,
// whole, and the next start reads one of them.
TEST_F(AtomicSave, ASaveCutShortLeavesTheOldFileOrTheNewOneNeverPartOfOne) {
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

// A save cut short leaves its copy behind; the next save writes over that very copy and puts
// it in place. What is not a copy of this settings file stays: another program's temporary
// files, and the copy of another settings file in the folder (a renamed exe beside this one,
// whose save may be running at this moment).
TEST_F(AtomicSave, ASaveTakesUpTheCopyASaveCutShortLeftAndNothingElse) {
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

}  // namespace
}  // namespace nf::test
