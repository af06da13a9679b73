#include "ui/ReminderWindow.h"

#include "ui/Forms.h"
#include "ui/Look.h"
#include "ui/OptionsWindow.h"
#include "ui/WindowMove.h"
#include "widgets/Application.h"

namespace nf::ui {

namespace {

// "Tamam": Escape clicks it too, and Enter from the note.
widgets::Button::Args OkButton() {
  widgets::Button::Args args = look::FlatButton(
      {176, 92, 105, 29}, L"Tamam",
      widgets::Font{widgets::kSansSerif, 11, true, false, widgets::colors::WindowText});
  args.cancel = true;
  args.defaultButton = true;
  return args;
}

}  // namespace

using namespace widgets;

TForm3::TForm3(widgets::Application& app)
    : Form(app, Args{.name = "Form3",
                     .width = 455,
                     .height = 134,
                     .color = colors::White,
                     .font = Font{kSansSerif, 11},
                     .stayOnTop = true}),
      JvOutlookSplitter4(Add<Strip>("JvOutlookSplitter4", look::EdgeStrip({0, 0, 455, 33}))),
      JvOutlookSplitter2(Add<Strip>("JvOutlookSplitter2", look::SideStrip({0, 33, 7, 94}))),
      JvOutlookSplitter1(Add<Strip>("JvOutlookSplitter1", look::SideStrip({448, 33, 7, 94}))),
      JvOutlookSplitter3(Add<Strip>("JvOutlookSplitter3", look::EdgeStrip({0, 127, 455, 7}))),
      Label1(Add<PaintedText>("Label1", look::VersionLabel({8, 0, 85, 14}))),
      cxButton4(Add<Button>("cxButton4", look::XButton({408, 2, 41, 16}))),
      JvNavPanelHeader1(
          Add<HeaderBar>("JvNavPanelHeader1", look::Header({7, 17, 441, 33}, L"Hatırlatcı"))),
      cxMemo1(Add<TextEdit>("cxMemo1",
                            TextEdit::Args{.bounds = {16, 48, 425, 41},
                                           .font = Font{kSansSerif, 11, true, false, colors::Navy},
                                           .multiLine = true,
                                           .readOnly = true,
                                           .verticalScrollBar = true,
                                           .hotBackground = colors::HotLight,
                                           .hotText = colors::White,
                                           .borderless = true})),
      cxButton2(Add<Button>("cxButton2", OkButton())),
      sound_(app.platform()) {
  SetTabOrder({&cxMemo1, &cxButton2, &cxButton4});

  cxButton2.OnClick = [this] { cxButton2Click(); };
  // The "x" is a second "Tamam": a looped alarm stops whichever of the two the user presses.
  cxButton4.OnClick = [this] { cxButton2Click(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };

  // Presses on the version label, the note and the buttons do not drag.
  auto move = [this](int) { StartWindowMove(*this); };
  OnMouseDown = move;
  JvNavPanelHeader1.OnMouseDown = move;
}

void TForm3::FormShow() {
  // Every showing starts in the note, never on a button: Space or a letter the user happens
  // to be typing when the alarm comes must not dismiss it unread (Enter, its OK key, does).
  cxMemo1.SetFocus();
  cxMemo1.SetText(Form2->cxMemo1.Text());
  const std::wstring path = Form2->cxTextEdit1.Text();
  if (!sound_.Exists(path)) return;
  // The window shows whether or not the sound plays.
  sound_.Play(path, Form2->loop.Checked());
}

void TForm3::cxButton2Click() { Close(); }

// The sound stops on every way the window closes, the system's close keys (Alt+F4) included:
// a looped alarm must never outlive the window that stops it.
void TForm3::FormClose() { sound_.Stop(); }

}  // namespace nf::ui
