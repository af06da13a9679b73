// The main window's settings routines: the options window's controls are the settings while
// the program runs; these move them from and to the settings file (beside the executable, or in
// the user's application data when its folder cannot hold one).
#include "settings/Settings.h"
#include "settings/SettingsPlace.h"
#include "ui/Forms.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::ui {
namespace {

settings::Values ValuesOf(const TForm2& form) {
  return settings::Values{.language = form.cxComboBox1.ItemIndex(),
                          .soundFile = form.cxTextEdit1.Text(),
                          .note = form.cxMemo1.Text(),
                          .repeat = form.loop.Checked()};
}

// A language index the list refuses leaves the list as it was.
void ApplyTo(const settings::Values& values, TForm2& form) {
  form.cxComboBox1.SetItemIndex(values.language);
  form.cxTextEdit1.SetText(values.soundFile);
  form.cxMemo1.SetText(values.note);
  form.loop.SetChecked(values.repeat);
}

}  // namespace

// Chosen once: the file read at the start is the one written at the end, whatever appears
// beside the exe meanwhile, and the one the running copy's lock is named after.
const std::wstring& TForm1::SettingsFile() {
  if (settingsFile_.empty()) settingsFile_ = settings::ChooseIniPath(App().platform());
  return settingsFile_;
}

void TForm1::LoadSettings() {
  if (!Form2) return;
  Platform& platform = App().platform();
  if (const auto values = settings::Read(platform, SettingsFile())) ApplyTo(*values, *Form2);
}

void TForm1::SaveSettings() {
  if (!Form2) return;
  Platform& platform = App().platform();
  settings::Write(platform, SettingsFile(), ValuesOf(*Form2));
}

void TForm1::SaveSettingsQuietly() noexcept {
  try {
    if (!Form2) return;
    Platform& platform = App().platform();
    settings::WriteQuietly(platform, SettingsFile(), ValuesOf(*Form2));
  } catch (...) {
    // Called while the session or the program ends: there is nobody left to tell.
  }
}

}  // namespace nf::ui
