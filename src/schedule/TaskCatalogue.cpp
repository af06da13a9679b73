// The task list's check: stand-by and hibernation are refused at selection time on a
// machine that cannot do them.
#include "app/Application.h"
#include "app/Forms.h"
#include "ui/Unit1.h"

namespace nf::ui {

void TForm1::cxComboBox1PropertiesChange() {
  if (reselectingArmedTask_) return;  // checked when it was picked
  Platform& platform = App().platform();
  const int index = cxComboBox1.ItemIndex();
  if (IsNT) {
    if (index == 2) {
      if (!platform.IsPwrSuspendAllowed()) ShowNotSupported();
    } else if (index == 3) {
      if (!platform.IsPwrHibernateAllowed()) ShowNotSupported();
    }
  } else if (index == 2) {
    if (!platform.IsPwrSuspendAllowed()) ShowNotSupported();
  }
}

}  // namespace nf::ui

namespace nf::ui {

void TForm1::ResetTaskIndex() {
  if (!JvClock1.AlarmEnabled()) {
    cxComboBox1.SetItemIndex(0);
    return;
  }
  reselectingArmedTask_ = true;
  cxComboBox1.SetItemIndex(armedTask_);
  reselectingArmedTask_ = false;
}

}  // namespace nf::ui
