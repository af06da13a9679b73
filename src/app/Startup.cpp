#include "app/Startup.h"

#include "app/Forms.h"
#include "lang/Texts.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace nf::app {

void CreateForms(Application& app) {
  app.SetTitle(texts::kAppTitle);
  // The order matters: the main window's creation handler runs before the others exist,
  // and its show handler reads them.
  app.CreateForm(Form1);
  app.CreateForm(Form2);
  app.CreateForm(Form3);
  app.CreateForm(Form4);
  app.CreateForm(Form5);
}

void ForgetForms() {
  Form1 = nullptr;
  Form2 = nullptr;
  Form3 = nullptr;
  Form4 = nullptr;
  Form5 = nullptr;
}

void RunNightfold(Application& app) {
  CreateForms(app);
  app.Run();
}

}  // namespace nf::app
