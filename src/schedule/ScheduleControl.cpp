// Arming and disarming the schedule: the start button is the only way between the states.
#include "lang/Texts.h"
#include "ui/Unit1.h"

namespace nf::ui {

void TForm1::cxButton1Click() {
  using widgets::TimeEdit;
  if (!JvClock1.AlarmEnabled()) {
    JvClock1.SetAlarmTimeOfDay(cxTimeEdit1.Value());
    JvClock1.SetAlarmEnabled(true);
    armedTask_ = cxComboBox1.ItemIndex();
    cxComboBox1.SetEnabled(false);
    cxTimeEdit1.SetEnabled(false);
    cxButton1.SetCaption(cxButton1.Caption() == texts::kStartTr ? texts::kAbortTr
                                                                : texts::kAbortEn);
    cxTimeEdit1.SetTextColor(widgets::colors::Red);
    cxTimeEdit1.SetButtonTransparency(TimeEdit::ButtonTransparency::Always);
  } else {
    JvClock1.SetAlarmEnabled(false);
    cxComboBox1.SetEnabled(true);
    cxTimeEdit1.SetEnabled(true);
    cxButton1.SetCaption(cxButton1.Caption() == texts::kAbortEn ? texts::kStartEn
                                                                : texts::kStartTr);
    cxTimeEdit1.SetTextColor(widgets::colors::HotLight);
    cxTimeEdit1.SetButtonTransparency(TimeEdit::ButtonTransparency::None);
  }
}

void TForm1::DisarmIfArmed() {
  if (!cxTimeEdit1.Enabled()) cxButton1.Click();
}

}  // namespace nf::ui
