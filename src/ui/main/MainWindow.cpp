#include "ui/main/MainWindow.h"

#include "lang/InterfaceTexts.h"
#include "lang/Texts.h"
#include "ui/Forms.h"
#include "ui/Look.h"
#include "ui/NoticeWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/WindowMove.h"
#include "widgets/Application.h"

namespace nf::ui {

using namespace widgets;

namespace {

constexpr Color kTitleFrom = colors::Black;

// A menu item with its name and caption as the window is created.
MenuItem& AddItem(MenuItem& menu, const texts::TextRow& row) {
  return menu.Add(std::string(row.control), std::wstring(*row.design));
}
// The main window's "-" and "x" show their hints, unlike the other windows' "x".
Button::Args WithHint(Button::Args args) {
  args.showHint = true;
  return args;
}

MenuItem& AddSeparator(MenuItem& menu, const char* name) {
  return menu.Add(name, std::wstring(*texts::kTrayMenu.separator.design));
}

}  // namespace

TForm1::TForm1(widgets::Application& app)
    : Form(app, Args{.name = "Form1",
                     .width = 244,
                     .height = 429,
                     .color = colors::White,
                     .font = Font{kSansSerif, 11},
                     .snapDistance = 10,
                     .firstPlace = widgets::FirstPlace::OnDesktop}),
      JvOutlookSplitter3(
          Add<Strip>("JvOutlookSplitter3", Strip::Args{.bounds = {0, 0, 244, 41},
                                                       .from = colors::Maroon,
                                                       .to = colors::GradientInactiveCaption,
                                                       .vertical = true})),
      JvNavPanelHeader4(Add<HeaderBar>(
          "JvNavPanelHeader4",
          HeaderBar::Args{.bounds = {7, 7, 230, 33},
                          .caption = L"Nightfold",
                          .font = Font{L"Comic Sans MS", 21, true, false, colors::White, true},
                          .from = kTitleFrom,
                          .to = colors::HotLight})),
      cxButton3(Add<Button>(
          "cxButton3",
          WithHint(look::FlatButton({152, 48, 33, 17},
                                    std::wstring(*texts::kMainWindow.cxButton3Caption.design),
                                    Font{kSansSerif, 19, true, false, colors::WindowText}, true)))),
      cxButton4(Add<Button>("cxButton4", WithHint(look::XButton({184, 48, 41, 17})))),
      JvOutlookSplitter1(Add<Strip>("JvOutlookSplitter1", look::SideStrip({0, 41, 7, 381}))),
      JvOutlookSplitter5(Add<Strip>("JvOutlookSplitter5", look::SideStrip({237, 41, 7, 381}))),
      JvNavPanelHeader1(
          Add<HeaderBar>("JvNavPanelHeader1", look::Header({16, 80, 209, 33}, L"Sistem Saati"))),
      JvClock1(Add<schedule::AlarmClock>("JvClock1", app.platform(),
                                         schedule::AlarmClock::Args{.bounds = {24, 112, 193, 33}})),
      JvNavPanelHeader2(
          Add<HeaderBar>("JvNavPanelHeader2", look::Header({16, 144, 209, 33}, L"İşlem Saati"))),
      cxTimeEdit1(Add<TimeEdit>(
          "cxTimeEdit1",
          TimeEdit::Args{.bounds = {16, 184, 209, 42},
                         .font = Font{L"Arial", 29, true, false, colors::WindowText, true},
                         .showHint = true})),
      JvNavPanelHeader3(
          Add<HeaderBar>("JvNavPanelHeader3", look::Header({16, 232, 209, 33}, L"İşlem Türü"))),
      cxComboBox1(Add<ComboBox>(
          "cxComboBox1",
          ComboBox::Args{
              .bounds = {24, 272, 193, 24},
              .items = {L"Bilgisayarı Kapat", L"Yeniden Başlat", L"Askıya Al", L"Hazırda Beklet",
                        L"Oturumu Kilitle", L"Oturumu Kapat", L"Hatırlatıcı"},
              .font = Font{kSansSerif, 13, true},
              .showHint = true,
              .focusedText = colors::HotLight})),
      cxButton1(Add<Button>("cxButton1", Button::Args{.bounds = {16, 312, 209, 41},
                                                      .caption = texts::kStartTr,
                                                      .font = Font{L"Arial Black", 24, true, false,
                                                                   colors::WindowText, true},
                                                      .hint = L"Başlatır olayı",
                                                      .showHint = true,
                                                      .focused = colors::SkyBlue,
                                                      .disabled = colors::SkyBlue})),
      cxButton5(Add<Button>("cxButton5",
                            Button::Args{.bounds = {16, 360, 209, 17},
                                         .caption = L"Seçenekler",
                                         .font = Font{kSansSerif, 11, true, false, colors::Window},
                                         .showHint = true,
                                         .focused = colors::SkyBlue})),
      JvTransparentButton1(Add<Button>(
          "JvTransparentButton1",
          Button::Args{
              .bounds = {0, 375, 242, 50},
              .caption = std::wstring(*texts::kMainWindow.JvTransparentButton1Caption.design),
              .font = Font{L"Comic Sans MS", 13, true, true, colors::Red, true},
              .showHint = true,
              .handCursor = true,
              // A click leaves the keyboard focus where it was: the button is in no tab order.
              .takesFocus = false,
              .transparent = Button::Transparent{.hotFont = Font{L"Comic Sans MS", 13, true, false,
                                                                 colors::Aqua, true}}})),
      JvOutlookSplitter4(Add<Strip>("JvOutlookSplitter4", look::EdgeStrip({0, 422, 244, 7}))),
      Nightfold1(AddItem(PopupMenu1, texts::kTrayMenu.Nightfold1)),
      N3(AddSeparator(PopupMenu1, "N3")),
      lemler2(AddItem(PopupMenu1, texts::kTrayMenu.lemler2)),
      BilgisayarKapat2(AddItem(lemler2, texts::kTrayMenu.BilgisayarKapat2)),
      YenidenBalat2(AddItem(lemler2, texts::kTrayMenu.YenidenBalat2)),
      N4(AddSeparator(lemler2, "N4")),
      AskyaAl1(AddItem(lemler2, texts::kTrayMenu.AskyaAl1)),
      OturumuKapat2(AddItem(lemler2, texts::kTrayMenu.OturumuKapat2)),
      lemler1(AddItem(PopupMenu1, texts::kTrayMenu.lemler1)),
      BilgisayarKapat1(AddItem(lemler1, texts::kTrayMenu.BilgisayarKapat1)),
      YenidenBalat1(AddItem(lemler1, texts::kTrayMenu.YenidenBalat1)),
      N5(AddSeparator(lemler1, "N5")),
      AskyaAl2(AddItem(lemler1, texts::kTrayMenu.AskyaAl2)),
      HazrdaBeklet1(AddItem(lemler1, texts::kTrayMenu.HazrdaBeklet1)),
      N6(AddSeparator(lemler1, "N6")),
      OturumuKapat1(AddItem(lemler1, texts::kTrayMenu.OturumuKapat1)),
      OturumuKitle1(AddItem(lemler1, texts::kTrayMenu.OturumuKitle1)),
      N2(AddSeparator(PopupMenu1, "N2")),
      Seenekler1(AddItem(PopupMenu1, texts::kTrayMenu.Seenekler1)),
      Hakknda1(AddItem(PopupMenu1, texts::kTrayMenu.Hakknda1)),
      N1(AddSeparator(PopupMenu1, "N1")),
      Kapat1(AddItem(PopupMenu1, texts::kTrayMenu.Kapat1)) {
  SetTabOrder({&cxComboBox1, &cxTimeEdit1, &cxButton3, &cxButton4, &cxButton1, &cxButton5});

  cxButton3.OnClick = [this] { cxButton3Click(); };
  cxButton4.OnClick = [this] { cxButton4Click(); };
  JvTransparentButton1.OnClick = [this] { JvTransparentButton1Click(); };
  Kapat1.OnClick = [this] { cxButton4Click(); };
  Nightfold1.OnClick = [this] { Nightfold1Click(); };
  Seenekler1.OnClick = [this] { Seenekler1Click(); };
  Hakknda1.OnClick = [this] { Hakknda1Click(); };
  BilgisayarKapat1.OnClick = BilgisayarKapat2.OnClick = [this] { BilgisayarKapat1Click(); };
  YenidenBalat1.OnClick = YenidenBalat2.OnClick = [this] { YenidenBalat1Click(); };
  OturumuKapat1.OnClick = OturumuKapat2.OnClick = [this] { OturumuKapat1Click(); };
  AskyaAl1.OnClick = [this] { AskyaAl1Click(); };
  AskyaAl2.OnClick = [this] { AskyaAl2Click(); };
  HazrdaBeklet1.OnClick = [this] { HazrdaBeklet1Click(); };
  OturumuKitle1.OnClick = [this] { OturumuKitle1Click(); };
  cxButton1.OnClick = [this] { cxButton1Click(); };
  cxButton5.OnClick = [this] { cxButton5Click(); };
  cxComboBox1.OnChange = [this] { cxComboBox1PropertiesChange(); };
  JvClock1.OnAlarm = [this] { JvClock1Alarm(); };
  JvClock1.OnNotice = [this] { JvClock1Notice(); };
  JvClock1.OnTicked = [](Millis now) {
    if (Form6 && Form6->Visible()) Form6->Count(now);
  };
  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };
  OnEndSession = [this] {
    SaveSettingsQuietly();
    keepAwake_.reset();
  };

  // Dragging: the background and strips, the title and section header bars, the clock.
  auto move = [this](int) { StartWindowMove(*this); };
  OnMouseDown = move;
  JvNavPanelHeader4.OnMouseDown = move;
  JvNavPanelHeader1.OnMouseDown = move;
  JvNavPanelHeader2.OnMouseDown = move;
  JvNavPanelHeader3.OnMouseDown = move;
  JvClock1.OnMouseDown = move;

  FormCreate();
}

void TForm1::cxButton5Click() { Form2->ShowModal(); }

}  // namespace nf::ui
