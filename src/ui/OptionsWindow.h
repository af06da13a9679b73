#pragma once

#include <optional>

#include "lang/Texts.h"
#include "widgets/Button.h"
#include "widgets/ComboBox.h"
#include "widgets/Control.h"
#include "widgets/Form.h"
#include "widgets/OpenDialog.h"
#include "widgets/PaintedControls.h"
#include "widgets/TextControls.h"

namespace nf::ui {

// The options window: its controls hold the settings while the program runs.
class TForm2 : public widgets::Form {
 public:
  explicit TForm2(widgets::Application& app);

  // In creation order, which is also the painting order of the painted ones.
  widgets::Strip& JvOutlookSplitter1;  // top
  widgets::Strip& JvOutlookSplitter4;  // left
  widgets::Strip& JvOutlookSplitter2;  // right
  widgets::Strip& JvOutlookSplitter3;  // bottom
  widgets::PaintedText& Label1;        // version
  widgets::Button& cxButton4;          // "x": closes the window
  widgets::HeaderBar& JvNavPanelHeader1;
  widgets::Label& cxLabel1;
  widgets::ComboBox& cxComboBox1;  // the language index: -1 none, 0 Turkish, 1 English
  widgets::Label& cxLabel2;
  widgets::TextEdit& cxMemo1;  // the reminder note
  widgets::Label& cxLabel3;
  widgets::TextEdit& cxTextEdit1;      // the alarm sound file
  widgets::Button& cxButton1;          // "Sil": empties the sound file
  widgets::Button& cxButton2;          // "Gözat": picks the sound file
  widgets::CheckBox& loop;             // repeat the sound
  widgets::Button& cxButton3;          // "Tamam": closes the window
  widgets::Button& JvNavPanelButton2;  // opens the about window

  // The sound file dialog. It remembers the file last chosen in it during this run, which
  // need not be the file the field names.
  widgets::OpenDialog OpenDialog1;

  // The language list: puts on the language now selected. Picking the one already selected
  // is no change and runs nothing.
  void cxComboBox1PropertiesChange();
  void cxButton1Click();
  void cxButton2Click();
  void cxButton3Click();
  void cxButton4Click();
  // The note takes no Enter: it is one note, whose line breaks come only by pasting.
  void cxMemo1KeyPress(wchar_t& key);
  void JvNavPanelButton2Click();
};

// The language list answers two questions, which part on purpose while no language is chosen
// (or before the options window exists).
// The language of the texts the windows show: none while none is chosen, when the windows show
// the texts they were designed with (those of texts::kDesignLanguage).
std::optional<texts::Language> WindowTextLanguage();
// The language messages speak (message boxes, the notice balloon): Turkish for the Turkish
// index, English for any other.
texts::Language MessageLanguage();

}  // namespace nf::ui
