#include <gtest/gtest.h>

#include "app/SingleInstance.h"

namespace nf::app {
namespace {

TEST(SingleInstance, OneKeyPerSettingsFileWhateverTheSpelling) {
  const std::wstring key = InstanceKey(L"C:\\Tools\\Nightfold.ini");
  EXPECT_EQ(key.rfind(L"Nightfold-", 0), 0u);
  EXPECT_EQ(key.find(L'\\'), std::wstring::npos) << "a mutex name takes no backslash";
  EXPECT_EQ(InstanceKey(L"c:\\TOOLS\\nightfold.INI"), key);
  EXPECT_EQ(InstanceKey(L"C:/Tools/Nightfold.ini"), key);

  const wchar_t* const others[] = {L"C:\\Tools\\Nightfold2.ini", L"D:\\Tools\\Nightfold.ini",
                                   L"C:\\Araçlar\\Nightfold.ini", L"C:\\Tools\\Gece.ini"};
  for (const wchar_t* other : others) EXPECT_NE(InstanceKey(other), key);
}

}  // namespace
}  // namespace nf::app
