#include "ui/OptionsWindow.h"

#include "settings/Settings.h"
#include "ui/AboutWindow.h"
#include "ui/Forms.h"
#include "ui/Look.h"
#include "ui/WindowMove.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::ui {

using namespace widgets;

namespace {

const Font kCaptionFont{kSansSerif, 11, true, false, colors::HotLight};
const Font kButtonFont{kSansSerif, 11, true, false, colors::WindowText};
constexpr Color kCoolShadow = Rgb(128, 128, 255);

// The field captions: raised, with the "cool" shadow.
Label::Args Caption(Rect bounds, std::wstring text) {
  return Label::Args{.bounds = bounds,
                     .caption = std::move(text),
                     .font = kCaptionFont,
                     .shadow = kCoolShadow,
                     .noPrefix = true};
}

Button::Args SmallButton(Rect bounds, std::wstring caption) {
  Button::Args args = look::FlatButton(bounds, std::move(caption), kButtonFont);
  args.showHint = true;
  return args;
}

// "Tamam": Enter clicks it from the fields.
Button::Args OkButton() {
  Button::Args args = look::FlatButton({216, 220, 97, 29}, L"Tamam", kButtonFont);
  args.defaultButton = true;
  return args;
}

Button::Args AboutButton() {
  return Button::Args{.bounds = {0, 264, 330, 29},
                      // The blanks put the word in the middle of a left-aligned caption.
                      .caption = L"                   ABOUT",
                      .font = Font{L"Comic Sans MS", 16, true, false, colors::WindowText, true},
                      .showHint = true,
                      .handCursor = true,
                      .gradient = Button::Gradient{.restFrom = colors::HotLight,
                                                   .restTo = colors::SkyBlue,
                                                   .hotFrom = Rgb(255, 251, 219),
                                                   .hotTo = Rgb(251, 200, 95),
                                                   .pressedFrom = Rgb(221, 159, 56),
                                                   .pressedTo = Rgb(234, 226, 187),
                                                   .bottomLine = Rgb(124, 124, 148)},
                      // A painted button: after the about window the user is back where they
                      // were, and Enter does not open it again.
                      .takesFocus = false};
}

// Where the sound file dialog starts the first time in a run.
constexpr const wchar_t* kFirstSoundFile =
    L"C:\\WINDOWS\\Help\\Tours\\WindowsMediaPlayer\\Audio\\Wav\\wmpaud1.wav";

}  // namespace

TForm2::TForm2(widgets::Application& app)
    : Form(app, Args{.name = "Form2",
                     .width = 330,
                     .height = 300,
                     .color = colors::White,
                     .font = Font{kSansSerif, 11},
                     .stayOnTop = true}),
      JvOutlookSplitter1(Add<Strip>("JvOutlookSplitter1", look::EdgeStrip({0, 0, 330, 33}))),
      JvOutlookSplitter4(Add<Strip>("JvOutlookSplitter4", look::SideStrip({0, 33, 7, 258}))),
      JvOutlookSplitter2(Add<Strip>("JvOutlookSplitter2", look::SideStrip({323, 33, 7, 258}))),
      JvOutlookSplitter3(Add<Strip>("JvOutlookSplitter3", look::EdgeStrip({0, 291, 330, 9}))),
      Label1(Add<PaintedText>("Label1", look::VersionLabel({8, 0, 85, 14}))),
      cxButton4(Add<Button>("cxButton4", look::XButton({282, 0, 41, 17}, true))),
      JvNavPanelHeader1(Add<HeaderBar>(
          "JvNavPanelHeader1", look::Header({7, 17, 316, 33}, L"Seçenekler", colors::Window))),
      cxLabel1(Add<Label>("cxLabel1", Caption({8, 64, 72, 18}, L"Program dili"))),
      cxComboBox1(Add<ComboBox>("cxComboBox1", ComboBox::Args{.bounds = {120, 64, 193, 24},
                                                              .items = {L"Türkçe", L"English"},
                                                              .font = Font{kSansSerif, 13},
                                                              .showHint = true,
                                                              .focusedBorder = colors::Maroon})),
      cxLabel2(Add<Label>("cxLabel2", Caption({8, 104, 94, 18}, L"Hatırlatma Notu"))),
      cxMemo1(Add<TextEdit>("cxMemo1", TextEdit::Args{.bounds = {120, 104, 193, 49},
                                                      .font = Font{kSansSerif, 11},
                                                      .showHint = true,
                                                      .multiLine = true,
                                                      .verticalScrollBar = true,
                                                      // What the file keeps, and short enough
                                                      // for the field to stay quick.
                                                      .maxLength = settings::kNoteMaxChars})),
      cxLabel3(Add<Label>("cxLabel3", Caption({8, 168, 65, 18}, L"Alarm Sesi"))),
      cxTextEdit1(Add<TextEdit>("cxTextEdit1", TextEdit::Args{.bounds = {120, 168, 193, 21},
                                                              .font = Font{kSansSerif, 11},
                                                              .showHint = true})),
      cxButton1(Add<Button>("cxButton1", SmallButton({216, 188, 49, 21}, L"Sil"))),
      cxButton2(Add<Button>("cxButton2", SmallButton({264, 188, 49, 21}, L"Gözat"))),
      loop(Add<CheckBox>("loop",
                         CheckBox::Args{.bounds = {120, 192, 81, 17},
                                        .caption = L"Tekrarla",
                                        .font = Font{kSansSerif, 11, true, false, colors::Navy},
                                        .showHint = true})),
      cxButton3(Add<Button>("cxButton3", OkButton())),
      JvNavPanelButton2(Add<Button>("JvNavPanelButton2", AboutButton())),
      OpenDialog1(app.platform(),
                  OpenDialog::Args{.filter = L"Wav Dosyaları|*.wav|Midi Dosyaları|*.mid",
                                   .fileName = kFirstSoundFile}) {
  SetTabOrder({&cxComboBox1, &cxMemo1, &cxTextEdit1, &cxButton2, &cxButton1, &cxButton3, &cxButton4,
               &loop});

  cxComboBox1.OnChange = [this] { cxComboBox1PropertiesChange(); };
  cxButton1.OnClick = [this] { cxButton1Click(); };
  cxButton2.OnClick = [this] { cxButton2Click(); };
  cxButton3.OnClick = [this] { cxButton3Click(); };
  cxButton4.OnClick = [this] { cxButton4Click(); };
  cxMemo1.OnKeyPress = [this](wchar_t& key) { cxMemo1KeyPress(key); };
  JvNavPanelButton2.OnClick = [this] { JvNavPanelButton2Click(); };

  // Dragging: the background, the strips and the header bar.
  auto move = [this](int) { StartWindowMove(*this); };
  OnMouseDown = move;
  JvNavPanelHeader1.OnMouseDown = move;
}

void TForm2::cxComboBox1PropertiesChange() {
  if (!Form1) return;
  // The index is read again after the first procedure: it may have recorded another one.
  if (cxComboBox1.ItemIndex() == 0) Form1->ApplyTurkish();
  if (cxComboBox1.ItemIndex() == 1) Form1->ApplyEnglish();
}

namespace {

int LanguageIndex() { return Form2 ? Form2->cxComboBox1.ItemIndex() : -1; }

}  // namespace

std::optional<texts::Language> WindowTextLanguage() {
  switch (LanguageIndex()) {
    case static_cast<int>(texts::Language::Turkish):
      return texts::Language::Turkish;
    case static_cast<int>(texts::Language::English):
      return texts::Language::English;
    default:
      return std::nullopt;
  }
}

texts::Language MessageLanguage() {
  return LanguageIndex() == static_cast<int>(texts::Language::Turkish) ? texts::Language::Turkish
                                                                       : texts::Language::English;
}

void TForm2::cxButton1Click() { cxTextEdit1.SetText(L""); }

void TForm2::cxButton2Click() {
  if (OpenDialog1.Execute(Handle())) cxTextEdit1.SetText(OpenDialog1.FileName());
}

void TForm2::cxButton3Click() { Close(); }

void TForm2::cxButton4Click() { Close(); }

void TForm2::cxMemo1KeyPress(wchar_t& key) {
  if (key != L'\r') return;
  key = 0;
  App().platform().MessageBeep(win::kMbOk);
}

void TForm2::JvNavPanelButton2Click() { Form5->ShowModal(); }

}  // namespace nf::ui
