#include "ui/LanguageChooser.h"

#include "lang/InterfaceTexts.h"
#include "lang/Texts.h"
#include "ui/Forms.h"
#include "ui/Look.h"
#include "ui/OptionsWindow.h"
#include "ui/WindowMove.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::ui {

using namespace widgets;

namespace {

const Font kBoldFont{kSansSerif, 11, true, false, colors::WindowText};

std::wstring TextOf(const texts::TextRow& row) { return std::wstring(*row.design); }

CheckBox::Args Choice(Rect bounds, const texts::TextRow& row) {
  return CheckBox::Args{.bounds = bounds, .caption = TextOf(row), .font = kBoldFont, .radio = true};
}

// "OK": Enter clicks it from the choices.
Button::Args OkButton() {
  Button::Args args = look::FlatButton({152, 96, 97, 23},
                                       TextOf(texts::kChooserWindow.cxButton3Caption), kBoldFont);
  args.defaultButton = true;
  return args;
}

}  // namespace

TForm4::TForm4(widgets::Application& app)
    : Form(app, Args{.name = "Form4",
                     .width = 398,
                     .height = 138,
                     .color = colors::White,
                     .font = Font{kSansSerif, 11},
                     .firstPlace = widgets::FirstPlace::OnDesktop}),
      JvOutlookSplitter4(Add<Strip>("JvOutlookSplitter4", look::EdgeStrip({0, 0, 398, 33}))),
      JvOutlookSplitter2(Add<Strip>("JvOutlookSplitter2", look::SideStrip({0, 33, 7, 98}))),
      JvOutlookSplitter1(Add<Strip>("JvOutlookSplitter1", look::SideStrip({391, 33, 7, 98}))),
      JvOutlookSplitter3(Add<Strip>("JvOutlookSplitter3", look::EdgeStrip({0, 131, 398, 7}))),
      Label1(Add<PaintedText>("Label1", look::VersionLabel({8, 0, 85, 14}))),
      cxButton4(Add<Button>("cxButton4", look::XButton({350, 0, 41, 17}, true))),
      JvNavPanelHeader1(Add<HeaderBar>(
          "JvNavPanelHeader1",
          look::Header({7, 17, 384, 33}, TextOf(texts::kChooserWindow.JvNavPanelHeader1Caption)))),
      s1(Add<CheckBox>("s1", Choice({88, 64, 113, 17}, texts::kChooserWindow.s1Caption))),
      s2(Add<CheckBox>("s2", Choice({232, 64, 113, 17}, texts::kChooserWindow.s2Caption))),
      cxButton3(Add<Button>("cxButton3", OkButton())) {
  SetTabOrder({&s1, &s2, &cxButton3, &cxButton4});

  cxButton3.OnClick = [this] { cxButton3Click(); };
  cxButton4.OnClick = [this] { cxButton4Click(); };

  // Dragging: the background, the bands and the header bar.
  auto move = [this](int) { StartWindowMove(*this); };
  OnMouseDown = move;
  JvNavPanelHeader1.OnMouseDown = move;
}

void TForm4::cxButton3Click() {
  // The language is recorded first and then put on explicitly: recording it runs the options
  // window's list handler too, but the choice must not depend on that.
  if (s1.Checked()) {
    Form2->cxComboBox1.SetItemIndex(static_cast<int>(texts::Language::Turkish));
    Form1->ApplyTurkish();
    Close();
  } else if (s2.Checked()) {
    Form2->cxComboBox1.SetItemIndex(static_cast<int>(texts::Language::English));
    Form1->ApplyEnglish();
    Close();
  } else {
    const texts::Message& prompt = texts::kChooseLanguagePrompt;
    App().ShowMessageBox(prompt.text, prompt.caption, win::kMbOk);
  }
}

void TForm4::cxButton4Click() { Close(); }

}  // namespace nf::ui
