// The session operations of the main window, the "not supported" warning, and the machine
// kept awake while the schedule is armed.
#include "lang/KeepAwakeReason.h"
#include "lang/Texts.h"
#include "power/SessionLock.h"
#include "power/WindowsExit.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::ui {

void TForm1::EndSession(std::uint32_t flags) {
  SaveSettingsQuietly();
  // The session ends: nothing is left to keep awake for. Refused, a schedule still armed is
  // held again, for tomorrow's minute.
  keepAwake_.reset();
  if (!power::WindowsExit(App().platform(), flags) && JvClock1.AlarmEnabled()) {
    KeepAwakeWhileArmed();
  }
}

void TForm1::KeepAwakeWhileArmed() {
  const texts::Language language = MessageLanguage();
  // A request already held goes first: one at a time, however often the schedule is armed.
  keepAwake_.emplace(App().platform(),
                     texts::KeepAwakeReason(language, ArmedTask(), AlarmTimeText()));
}

void TForm1::LockSession() {
  DisarmIfArmed();
  power::LockWorkStation(App().platform(), [this] { ShowNotSupported(); });
}

void TForm1::ShowNotSupported() {
  const texts::Message& m = texts::kNotSupported.In(MessageLanguage());
  App().ShowMessageBox(m.text, m.caption, win::kMbOk | win::kMbIconWarning);
  ResetTaskIndex();
}

}  // namespace nf::ui
