#pragma once

#include "widgets/ComboBox.h"
#include "widgets/Form.h"
#include "widgets/TextControls.h"

namespace nf::ui {

// The options window: its controls hold the settings while the program runs.
class TForm2 : public widgets::Form {
 public:
  explicit TForm2(app::Application& app);

  widgets::ComboBox& cxComboBox1;  // the language index: -1 none, 0 Turkish, 1 English
  widgets::TextEdit& cxMemo1;      // the reminder note
  widgets::TextEdit& cxTextEdit1;  // the alarm sound file
  widgets::CheckBox& loop;         // repeat the sound
};

}  // namespace nf::ui
