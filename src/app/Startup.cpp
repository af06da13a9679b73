#include "app/Startup.h"

#include "lang/Texts.h"
#include "ui/AboutWindow.h"
#include "ui/AccessibleNames.h"
#include "ui/Forms.h"
#include "ui/LanguageChooser.h"
#include "ui/NoticeWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "ui/main/MainWindow.h"

namespace nf::app {

void CreateForms(widgets::Application& app) {
  app.SetTitle(texts::kAppTitle);
  // The order matters: the main window's creation handler runs before the others exist,
  // and its show handler reads them.
  app.CreateForm(Form1);
  app.CreateForm(Form2);
  app.CreateForm(Form3);
  app.CreateForm(Form4);
  app.CreateForm(Form5);
  app.CreateForm(Form6);
  ui::NameForReaders();
}

void CreateForms(widgets::Application& app, const std::wstring& settingsFile) {
  CreateForms(app);
  Form1->UseSettingsFile(settingsFile);
}

void BringForward() {
  if (!Form1) return;
  Form1->RestoreFromTray();
  if (Form1->Visible()) Form1->Show();
}

void ForgetForms() {
  Form1 = nullptr;
  Form2 = nullptr;
  Form3 = nullptr;
  Form4 = nullptr;
  Form5 = nullptr;
  Form6 = nullptr;
}

}  // namespace nf::app
