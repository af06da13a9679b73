#pragma once

#include "ui/AlarmSound.h"
#include "widgets/Button.h"
#include "widgets/Form.h"
#include "widgets/PaintedControls.h"
#include "widgets/TextControls.h"

namespace nf::ui {

// The reminder window: shows the options window's note and plays its alarm sound until the
// user dismisses it. Shown modally by the alarm of the reminder task.
class TForm3 : public widgets::Form {
 public:
  explicit TForm3(widgets::Application& app);

  // In painting order.
  widgets::Strip& JvOutlookSplitter4;  // top
  widgets::Strip& JvOutlookSplitter2;  // left
  widgets::Strip& JvOutlookSplitter1;  // right
  widgets::Strip& JvOutlookSplitter3;  // bottom
  widgets::PaintedText& Label1;        // version
  widgets::Button& cxButton4;          // "x"
  widgets::HeaderBar& JvNavPanelHeader1;
  widgets::TextEdit& cxMemo1;  // the note, read-only
  widgets::Button& cxButton2;  // "Tamam"

  // Every showing: the note and the sound as the options window holds them now.
  void FormShow();
  // "Tamam" and "x".
  void cxButton2Click();
  void FormClose();

 private:
  AlarmSound sound_;
};

}  // namespace nf::ui
