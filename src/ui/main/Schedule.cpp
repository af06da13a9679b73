// The schedule: the start button arms and disarms, the task list refuses what the machine
// cannot do, and the alarm turns the list's index into the task, by family.
#include "lang/ForcedActionNotice.h"
#include "lang/Texts.h"
#include "power/SleepRequests.h"
#include "power/WindowsExit.h"
#include "ui/Forms.h"
#include "ui/NoticeWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::ui {

void TForm1::cxButton1Click() {
  using widgets::TimeEdit;
  if (!JvClock1.AlarmEnabled()) {
    JvClock1.SetAlarmTimeOfDay(cxTimeEdit1.Value());
    JvClock1.SetAlarmEnabled(true);
    armedTask_ = cxComboBox1.ItemIndex();
    KeepAwakeWhileArmed();
    cxComboBox1.SetEnabled(false);
    cxTimeEdit1.SetEnabled(false);
    cxButton1.SetCaption(cxButton1.Caption() == texts::kStartTr ? texts::kAbortTr
                                                                : texts::kAbortEn);
    cxTimeEdit1.SetTextColor(widgets::colors::Red);
    cxTimeEdit1.SetButtonTransparency(TimeEdit::ButtonTransparency::Always);
  } else {
    JvClock1.SetAlarmEnabled(false);
    keepAwake_.reset();
    Form6->Withdraw();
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

void TForm1::cxComboBox1PropertiesChange() {
  if (reselectingArmedTask_) return;  // checked when it was picked
  Platform& platform = App().platform();
  const int index = cxComboBox1.ItemIndex();
  if (IsNT) {
    if (index == 2) {
      if (!power::StandByPossible(platform)) ShowNotSupported();
    } else if (index == 3) {
      if (!power::HibernationPossible(platform)) ShowNotSupported();
    }
  } else if (index == 2) {
    if (!platform.IsPwrSuspendAllowed()) ShowNotSupported();
  }
}

void TForm1::ResetTaskIndex() {
  if (!JvClock1.AlarmEnabled()) {
    cxComboBox1.SetItemIndex(0);
    return;
  }
  reselectingArmedTask_ = true;
  cxComboBox1.SetItemIndex(armedTask_);
  reselectingArmedTask_ = false;
}

void TForm1::JvClock1Alarm() {
  Platform& platform = App().platform();
  // What it announced is happening now.
  Form6->Withdraw();
  // The task armed, not the list's index: code may rebuild or reset the list while armed.
  auto row = [this](int index) { return armedTask_ == index; };
  if (IsNT) {
    if (row(0)) EndSession(power::kPowerOff);
    if (row(1)) EndSession(power::kRestart);
    // Disarmed first, which also lets the machine sleep; a request the system refuses
    // warns instead of passing for done.
    if (row(2)) {
      cxButton1.Click();
      if (!power::StandBy(platform, Handle())) ShowNotSupported();
    }
    if (row(3)) {
      cxButton1.Click();
      if (!power::Hibernate(platform)) ShowNotSupported();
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

std::optional<texts::ScheduledTask> TForm1::ArmedTask() const {
  using texts::ScheduledTask;
  // The rows of the alarm's dispatch above, read the same way: both families share the first
  // three; NT goes on with hibernate, lock, log off and the reminder, 9x with log off and the
  // reminder.
  switch (armedTask_) {
    case 0:
      return ScheduledTask::ShutDown;
    case 1:
      return ScheduledTask::Restart;
    case 2:
      return ScheduledTask::StandBy;
    case 3:
      return IsNT ? ScheduledTask::Hibernate : ScheduledTask::LogOff;
    case 4:
      return IsNT ? ScheduledTask::Lock : ScheduledTask::Reminder;
    case 5:
      if (IsNT) return ScheduledTask::LogOff;
      return std::nullopt;
    case 6:
      if (IsNT) return ScheduledTask::Reminder;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<texts::ForcedAction> TForm1::ArmedForcedAction() const {
  using texts::ForcedAction;
  using texts::ScheduledTask;
  const std::optional<ScheduledTask> task = ArmedTask();
  if (!task) return std::nullopt;
  switch (*task) {
    case ScheduledTask::ShutDown:
      return ForcedAction::ShutDown;
    case ScheduledTask::Restart:
      return ForcedAction::Restart;
    case ScheduledTask::StandBy:
      return ForcedAction::StandBy;
    case ScheduledTask::Hibernate:
      return ForcedAction::Hibernate;
    case ScheduledTask::LogOff:
      return ForcedAction::LogOff;
    case ScheduledTask::Lock:
    case ScheduledTask::Reminder:
      return std::nullopt;
  }
  return std::nullopt;
}

std::wstring TForm1::AlarmTimeText() {
  Platform& platform = App().platform();
  // The alarm's time of day on today's date.
  SystemTime at = platform.GetLocalTime();
  const Hms alarm = SplitTime(JvClock1.AlarmTime());
  at.hour = static_cast<std::uint16_t>(alarm.hour);
  at.minute = static_cast<std::uint16_t>(alarm.minute);
  at.second = static_cast<std::uint16_t>(alarm.second);
  at.milliseconds = 0;
  std::wstring time = platform.GetTimeFormatW(win::kTimeNoSeconds, at);
  if (time.empty()) time = FormatHourMinute(JvClock1.AlarmTime());
  return time;
}

void TForm1::JvClock1Notice() {
  const std::optional<texts::ForcedAction> action = ArmedForcedAction();
  if (!action) return;
  const std::wstring time = AlarmTimeText();
  const Millis alarm = JvClock1.AlarmTime();
  Form6->Announce(texts::ForcedActionNotice(MessageLanguage(), *action, time), alarm - alarm % 1000,
                  TimeOfDay(App().platform().GetLocalTime()));
}

void TForm1::NoticeClicked() {
  RestoreFromTray();
  // A main window not shown yet has nothing to offer.
  if (!Visible()) return;
  Show();
  // Under a modal window the main window takes no input: it only comes forward.
  if (TakesInput()) cxButton1.SetFocus();
}

}  // namespace nf::ui
