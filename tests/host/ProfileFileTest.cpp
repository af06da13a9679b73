#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/SettingsFixture.h"

namespace nf::test {
namespace {

class ProfileFile : public SettingsFixture {};

TEST_F(ProfileFile, TheNoteKeyIsWrittenAsByte0xFDUnderAnyCodePage) {
  for (std::uint32_t acp : {1252u, 1254u, 1253u}) {
    SCOPED_TRACE(acp);
    platform.acp = acp;
    platform.files.clear();
    Form1->SaveSettings();
    EXPECT_NE(Ini().find("\r\nHat\xFDrlatma_notu=\r\n"), std::string::npos) << Ini();
  }
}

TEST_F(ProfileFile, LongValuesAreReadWhole) {
  for (size_t length : {1022u, 1023u, 1024u, 2047u, 5000u, 70000u}) {
    SCOPED_TRACE(length);
    const std::string sound(length, 's');
    WriteIni("[Ayarlar]\r\nalarm_ses_dosyasi=" + sound + "\r\n");
    Form1->LoadSettings();
    EXPECT_EQ(Form2->cxTextEdit1.Text().size(), length);
  }
}

// The profile functions take ANSI names only: a folder named in letters the code page
// lacks would otherwise make every close fail, so the program could never be closed.
TEST_F(ProfileFile, AFolderNamedOutsideTheCodePageIsReachedByItsShortName) {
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
  ASSERT_FALSE(Writes().empty());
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

// The profile functions themselves (their matching, trimming and quotes) are the system's; what
// the program owns is asking for the exact key bytes under every code page.
TEST_F(ProfileFile, TheProfileFunctionsAreAskedForTheExactKeyBytes) {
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

}  // namespace
}  // namespace nf::test
