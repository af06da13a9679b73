#include "ui/NoticeWindow.h"

#include "lang/ForcedActionNotice.h"
#include "ui/Forms.h"
#include "ui/Look.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::ui {

using namespace widgets;

namespace {

constexpr int W = TForm6::kWidth;
constexpr int H = TForm6::kHeight;

// The sky-blue flat button of the program's windows; Escape does not click it: a key meant for
// another program must never disarm.
Button::Args CancelButton() {
  return look::FlatButton({W - 112, H - 38, 97, 25}, L"İptal",
                          Font{kSansSerif, 11, true, false, colors::WindowText}, true);
}

}  // namespace

TForm6::TForm6(widgets::Application& app)
    : Form(app, Args{.name = "Form6",
                     .width = W,
                     .height = H,
                     .color = colors::White,
                     .font = Font{kSansSerif, 11},
                     .stayOnTop = true,
                     .role = FormRole::Notice}),
      JvOutlookSplitter4(Add<Strip>("JvOutlookSplitter4", look::EdgeStrip({0, 0, W, 33}))),
      JvOutlookSplitter2(Add<Strip>("JvOutlookSplitter2", look::SideStrip({0, 33, 7, H - 40}))),
      JvOutlookSplitter1(Add<Strip>("JvOutlookSplitter1", look::SideStrip({W - 7, 33, 7, H - 40}))),
      JvOutlookSplitter3(Add<Strip>("JvOutlookSplitter3", look::EdgeStrip({0, H - 7, W, 7}))),
      Label1(Add<PaintedText>("Label1", look::VersionLabel({8, 0, 85, 14}))),
      cxButton4(Add<Button>("cxButton4", look::XButton({W - 47, 2, 41, 16}))),
      JvNavPanelHeader1(Add<HeaderBar>("JvNavPanelHeader1",
                                       look::Header({7, 17, W - 14, 33}, texts::kNoticeTitle))),
      Label2(Add<PaintedText>(
          "Label2", PaintedText::Args{.bounds = {16, 54, W - 32, 40},
                                      .font = Font{kSansSerif, 11, true, false, colors::Navy}})),
      Label3(Add<PaintedText>(
          "Label3", PaintedText::Args{.bounds = {16, H - 32, W - 136, 16},
                                      .font = Font{kSansSerif, 11, false, false, colors::Maroon}})),
      cxButton2(Add<Button>("cxButton2", CancelButton())) {
  SetTabOrder({&cxButton2, &cxButton4});
  cxButton2.OnClick = [this] { cxButton2Click(); };
  cxButton4.OnClick = [this] { cxButton4Click(); };
  Label2.OnMouseDown = [this](int) { Label2MouseDown(); };
}

int TForm6::SecondsLeft(Millis opensAt, Millis now) {
  const Millis ahead = ((opensAt - now) % kMsPerDay + kMsPerDay) % kMsPerDay;
  return static_cast<int>((ahead + 999) / 1000);
}

void TForm6::Announce(const std::wstring& text, Millis opensAt, Millis now) {
  const texts::Language language = MessageLanguage();
  opensAt_ = opensAt;
  Label2.SetCaption(text);
  cxButton2.SetCaption(std::wstring(texts::kNoticeCancel.In(language)));
  Count(now);
  Show();
}

void TForm6::Count(Millis now) {
  Label3.SetCaption(texts::SecondsLeftText(MessageLanguage(), SecondsLeft(opensAt_, now)));
}

// Disarmed as the start button disarms, which takes the notice away with it.
void TForm6::cxButton2Click() {
  Form1->DisarmIfArmed();
  Hide();
}

void TForm6::cxButton4Click() { Hide(); }

void TForm6::Label2MouseDown() { Form1->NoticeClicked(); }

}  // namespace nf::ui
