// The session lock and the "not supported" warning, routines of the main window.
#include "app/Application.h"
#include "app/Forms.h"
#include "lang/Texts.h"
#include "power/WindowsExit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace nf::ui {

void TForm1::EndSession(std::uint32_t flags) {
  SaveSettingsQuietly();
  power::WindowsExit(App().platform(), flags);
}

void TForm1::LockSession() {
  DisarmIfArmed();
  Platform& platform = App().platform();
  // No system box if the file cannot be opened; the previous mode is back right after.
  const unsigned previousMode = platform.SetErrorMode(win::kSemNoOpenFileErrorBox);
  const ModuleHandle user32 = platform.LoadLibraryA("user32.dll");
  platform.SetErrorMode(previousMode);
  if (!user32) return;
  if (const ProcAddress lock = platform.GetProcAddress(user32, "LockWorkStation")) {
    platform.CallBoolProc(lock);
  } else {
    ShowNotSupported();
  }
  platform.FreeLibrary(user32);
}

void TForm1::ShowNotSupported() {
  const int language = Form2 ? Form2->cxComboBox1.ItemIndex() : -1;
  App().platform().MessageBoxW(Handle(),
                               language == 0 ? texts::kNotSupportedTr : texts::kNotSupportedEn,
                               texts::kAppTitle, win::kMbOk | win::kMbIconWarning);
  ResetTaskIndex();
}

}  // namespace nf::ui
