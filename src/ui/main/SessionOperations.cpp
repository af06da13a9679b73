// The session operations of the main window and the "not supported" warning.
#include "lang/Texts.h"
#include "power/SessionLock.h"
#include "power/WindowsExit.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::ui {

void TForm1::EndSession(std::uint32_t flags) {
  SaveSettingsQuietly();
  power::WindowsExit(App().platform(), flags);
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
