// The main window's settings routines: the options window's controls from and to the file
// next to the executable.
#include "app/Application.h"
#include "app/Forms.h"
#include "settings/Settings.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace nf::ui {

void TForm1::LoadSettings() {
  if (!Form2) return;
  Platform& platform = App().platform();
  if (const auto values = settings::Read(platform, settings::IniPath(platform)))
    settings::ApplyTo(*values, *Form2);
}

void TForm1::SaveSettings() {
  if (!Form2) return;
  Platform& platform = App().platform();
  settings::Write(platform, settings::IniPath(platform), settings::ValuesOf(*Form2));
}

void TForm1::SaveSettingsQuietly() noexcept {
  try {
    if (!Form2) return;
    Platform& platform = App().platform();
    settings::WriteQuietly(platform, settings::IniPath(platform), settings::ValuesOf(*Form2));
  } catch (...) {
    // Called while the session or the program ends: there is nobody left to tell.
  }
}

}  // namespace nf::ui
