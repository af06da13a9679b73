// The tray menu's power and session commands: they run at once, without the schedule.
#include "lang/Texts.h"
#include "power/SleepRequests.h"
#include "power/WindowsExit.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::ui {

namespace {

// Asks `question` in the current language; only Yes goes on. With no language chosen yet
// there is nobody to ask in any language, and the command does nothing.
bool Confirmed(TForm1& form, const texts::BilingualMessage& question) {
  const std::optional<texts::Language> language = WindowTextLanguage();
  if (!language) return false;
  const texts::Message& m = question.In(*language);
  return form.App().ShowMessageBox(m.text, m.caption, win::kMbYesNo | win::kMbIconQuestion) ==
         win::kIdYes;
}

}  // namespace

// The session commands leave an armed schedule armed: the session ends with it.
void TForm1::BilgisayarKapat1Click() {
  if (Confirmed(*this, texts::kShutdownConfirmation)) EndSession(power::kPowerOff);
}

void TForm1::YenidenBalat1Click() {
  if (Confirmed(*this, texts::kRestartConfirmation)) EndSession(power::kRestart);
}

void TForm1::OturumuKapat1Click() {
  if (Confirmed(*this, texts::kLogOffConfirmation)) EndSession(power::kLogOff);
}

void TForm1::AskyaAl1Click() {
  if (!Confirmed(*this, texts::kStandbyConfirmation9x)) return;
  DisarmIfArmed();
  App().platform().SetSystemPowerState(true, false);
}

// Asked first, disarmed only when possible; a request the system then refuses warns as well.
void TForm1::AskyaAl2Click() {
  Platform& platform = App().platform();
  if (!power::StandByPossible(platform)) {
    ShowNotSupported();
    return;
  }
  DisarmIfArmed();
  if (!power::StandBy(platform, Handle())) ShowNotSupported();
}

void TForm1::HazrdaBeklet1Click() {
  Platform& platform = App().platform();
  if (!power::HibernationPossible(platform)) {
    ShowNotSupported();
    return;
  }
  DisarmIfArmed();
  if (!power::Hibernate(platform)) ShowNotSupported();
}

void TForm1::OturumuKitle1Click() { LockSession(); }

}  // namespace nf::ui
