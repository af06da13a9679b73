// What runs when the clock raises its alarm: the task of the list's index, by family.
#include "app/Application.h"
#include "app/Forms.h"
#include "power/WindowsExit.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

namespace nf::ui {

void TForm1::JvClock1Alarm() {
  Platform& platform = App().platform();
  // Each row reads the index afresh: a step that warns may move it back to row 0.
  auto row = [this](int index) { return cxComboBox1.ItemIndex() == index; };
  if (IsNT) {
    if (row(0)) EndSession(power::kPowerOff);
    if (row(1)) EndSession(power::kRestart);
    if (row(2)) {
      cxButton1.Click();
      platform.SetSuspendState(false, false, false);
    }
    if (row(3)) {
      cxButton1.Click();
      platform.SetSuspendState(true, false, false);
    }
    if (row(4)) LockSession();
    if (row(5)) EndSession(power::kLogOff);
    if (row(6)) {
      Form3->ShowModal();
      cxButton1.Click();
    }
  } else {
    if (row(0)) EndSession(power::kPowerOff);
    if (row(1)) EndSession(power::kRestart);
    if (row(2)) platform.SetSystemPowerState(true, false);
    if (row(3)) EndSession(power::kLogOff);
    if (row(4)) {
      Form3->ShowModal();
      cxButton1.Click();
    }
  }
}

}  // namespace nf::ui
