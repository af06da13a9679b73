// Web and mail addresses go to the shell, which may hand them on through COM: the thread joins
// a COM apartment before the first address it opens, once, and a start joins none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "ui/AboutWindow.h"

namespace nf::test {
namespace {

class AddressOpening : public AppFixture {};

TEST_F(AddressOpening, TheFirstAddressJoinsAnApartmentOnceBeforeTheShellIsAsked) {
  const std::function<void()> web = [] { Form5->Image2.UserClick(); };
  const std::function<void()> mail = [] { Form5->Image3.UserClick(); };
  const std::function<void()> donate = [] { Form1->JvTransparentButton1.UserClick(); };
  struct Case {
    const char* what;
    std::vector<std::function<void()>> clicks;
  };
  const Case cases[] = {
      {"the about window's links first", {web, mail, donate, web}},
      {"the donate button first", {donate, donate, mail}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Destroy();
    platform = FakePlatform{};
    Build();
    ShowMain();
    Form5->Show();
    EXPECT_TRUE(platform.CallsOf({"CoInitializeEx"}).empty()) << "a start joins no apartment";
    for (const auto& click : c.clicks) click();
    const std::vector<std::string> seen = platform.CallsOf({"CoInitializeEx", "ShellExecuteW"});
    ASSERT_EQ(seen.size(), c.clicks.size() + 1);
    // COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE, as the shell asks of its callers.
    EXPECT_EQ(seen[0], "CoInitializeEx(0x6)");
    for (std::size_t i = 1; i < seen.size(); ++i)
      EXPECT_EQ(seen[i].rfind("ShellExecuteW(", 0), 0u) << seen[i];
  }
}

}  // namespace
}  // namespace nf::test
