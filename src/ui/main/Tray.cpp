// The notification-area icon's operations and the tray menu's own items.
#include "ui/AboutWindow.h"
#include "ui/Forms.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"

namespace nf::ui {

bool TForm1::IsApplicationShown() const { return JvTrayIcon1.IsApplicationShown(); }

void TForm1::HideToTray() { JvTrayIcon1.HideToTray(); }

void TForm1::RestoreFromTray() { JvTrayIcon1.RestoreFromTray(); }

void TForm1::Nightfold1Click() {
  if (IsApplicationShown()) {
    HideToTray();
  } else {
    RestoreFromTray();
  }
}

void TForm1::Seenekler1Click() { Form2->Show(); }

void TForm1::Hakknda1Click() { Form5->Show(); }

}  // namespace nf::ui
