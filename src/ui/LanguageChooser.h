#pragma once

#include "widgets/Button.h"
#include "widgets/Control.h"
#include "widgets/Form.h"
#include "widgets/PaintedControls.h"
#include "widgets/TextControls.h"

namespace nf::ui {

// The language chooser: shown at start while no language has been chosen. Its texts speak
// both languages and never change.
class TForm4 : public widgets::Form {
 public:
  explicit TForm4(widgets::Application& app);

  // In painting order.
  widgets::Strip& JvOutlookSplitter4;  // top
  widgets::Strip& JvOutlookSplitter2;  // left
  widgets::Strip& JvOutlookSplitter1;  // right
  widgets::Strip& JvOutlookSplitter3;  // bottom
  widgets::PaintedText& Label1;        // version
  widgets::Button& cxButton4;          // "x": closes without a language
  widgets::HeaderBar& JvNavPanelHeader1;
  widgets::CheckBox& s1;       // Turkish
  widgets::CheckBox& s2;       // English
  widgets::Button& cxButton3;  // OK

  // OK: the language chosen is recorded and put on; without a choice the user is asked for
  // one and the chooser stays.
  void cxButton3Click();
  void cxButton4Click();
};

}  // namespace nf::ui
