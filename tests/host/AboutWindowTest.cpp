// The about window: its two links, its drag by the picture, its modal show from the options
// window, and a picture whose link texts lie under the link areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "fake/HandleOnlyPeer.h"
#include "ui/AboutWindow.h"
#include "ui/Links.h"
#include "ui/OptionsWindow.h"

namespace nf::test {
namespace {

constexpr WindowHandle kAboutWindow = 0x5005;

class AboutWindow : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    Form5->AttachPeer(&peer_);
  }
  void TearDown() override {
    Form5->AttachPeer(nullptr);
    AppFixture::TearDown();
  }
  std::vector<std::string> MoveCalls() const {
    std::vector<std::string> out = platform.CallsStartingWith("ReleaseCapture");
    for (const std::string& c : platform.CallsStartingWith("SendMessageW")) out.push_back(c);
    return out;
  }

 private:
  HandleOnlyPeer peer_{kAboutWindow};
};

TEST_F(AboutWindow, LinksOpenTheirAddressMaximizedAndLeaveTheWindowWhereItIs) {
  Form5->Show();
  struct Case {
    const char* name;
    widgets::Image& area;
    std::wstring address;
  };
  const Case cases[] = {
      {"web site", Form5->Image2, links::kWebSite},
      {"mail", Form5->Image3, std::wstring(L"mailto:") + links::kAuthorMail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.calls.clear();
    platform.shellExecutes.clear();
    c.area.UserMouseDown(1);
    c.area.UserClick();
    const std::vector<FakePlatform::ShellExecuteCall> expected = {
        {kAboutWindow, L"open", c.address, L"", L"", win::kSwShowMaximized}};
    EXPECT_EQ(expected, platform.shellExecutes);
    EXPECT_TRUE(MoveCalls().empty()) << "a link does not move the window";
    EXPECT_TRUE(Form5->Visible());
  }
}

TEST_F(AboutWindow, OnlyThePictureDragsTheWindowWithAnyButton) {
  for (int button : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "button " << button);
    platform.calls.clear();
    Form5->Image1.UserMouseDown(button);
    EXPECT_EQ(
        (std::vector<std::string>{"ReleaseCapture", "SendMessageW(0x5005, 0x112, 0xF012, 0x0)"}),
        MoveCalls());
  }

  platform.calls.clear();
  // The strip fills the window: presses on the margins, the corners and the version label
  // reach the form, which has no use for them.
  for (const auto& [x, y] : {std::pair{2, 2}, {375, 290}, {4, 150}, {20, 12}, {200, 292}})
    Form5->UserMouseDown(x, y, 1);
  Form5->Image2.UserMouseDown(1);
  Form5->Image3.UserMouseDown(1);
  Form5->cxButton4.UserMouseDown(1);
  EXPECT_TRUE(MoveCalls().empty());
}

TEST_F(AboutWindow, AboutButtonShowsTheWindowModallyOverTheOptionsWindowUntilX) {
  ShowMain();
  int aboutShows = 0;
  WhileModal(Form2, [&](widgets::Form&) { Form2->JvNavPanelButton2.UserClick(); });
  WhileModal(Form5, [&](widgets::Form& f) {
    ++aboutShows;
    EXPECT_TRUE(f.Modal());
    EXPECT_FALSE(Form1->Enabled());
    EXPECT_FALSE(Form2->Enabled());
    // Centred over the main window, not over the options window.
    const widgets::Rect& main = Form1->Bounds();
    EXPECT_EQ((widgets::Rect{main.left + (244 - 380) / 2, main.top + (429 - 296) / 2, 380, 296}),
              f.Bounds());
    Form5->cxButton4.UserClick();
  });
  // The options window's modal show ends when its script returns, right after the about
  // window's.
  Form1->cxButton5.UserClick();
  EXPECT_EQ(1, aboutShows);
  EXPECT_FALSE(Form5->Visible());
  EXPECT_TRUE(Form2->Enabled());
  EXPECT_TRUE(Form1->Enabled());
  EXPECT_TRUE(platform.messageBoxes.empty());
}

// A link area has no picture of its own: the address a person clicks is the picture's text
// beneath, so that text must name the address the area opens and lie inside the area.
TEST_F(AboutWindow, PictureShowsEachLinksAddressUnderItsArea) {
  const widgets::Picture& picture = Form5->Image1.GetPicture();
  EXPECT_EQ(366, picture.width);
  EXPECT_EQ(268, picture.height);
  const widgets::Rect image = Form5->Image1.Bounds();
  struct Case {
    const char* name;
    const widgets::Image& area;
    std::wstring address;  // what the area opens, less any "mailto:"
  };
  const Case cases[] = {
      {"mail", Form5->Image3, links::kAuthorMail},
      {"web site", Form5->Image2, links::kWebSite},
  };
  // The picture may leave out a scheme, never any of the rest.
  const auto names = [](const std::wstring& address, const std::wstring& text) {
    return text.size() >= 4 && address.size() >= text.size() &&
           address.compare(address.size() - text.size(), text.size(), text) == 0 &&
           (text.size() == address.size() || address[address.size() - text.size() - 1] == L'/');
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const widgets::Rect area{c.area.Bounds().left - image.left, c.area.Bounds().top - image.top,
                             c.area.Bounds().width, c.area.Bounds().height};
    int found = 0;
    for (const widgets::Picture::Text& t : picture.texts) {
      if (!names(c.address, t.text)) continue;
      ++found;
      EXPECT_TRUE(area.Contains(t.bounds.left, t.bounds.top) &&
                  area.Contains(t.bounds.right() - 1, t.bounds.bottom() - 1))
          << "text at " << t.bounds.left << "," << t.bounds.top << " " << t.bounds.width << "x"
          << t.bounds.height;
    }
    EXPECT_EQ(1, found);
  }
}

}  // namespace
}  // namespace nf::test
