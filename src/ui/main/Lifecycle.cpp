// The main window's lifecycle: creation, first show, close, and the exit command.
#include "lang/Texts.h"
#include "ui/Forms.h"
#include "ui/LanguageChooser.h"
#include "ui/NoticeWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::ui {

void TForm1::FormCreate() {
  const std::uint32_t platformId = App().platform().GetVersionExA_PlatformId();
  if (platformId == win::kVerPlatformWin32Nt) {
    IsNT = true;
  } else if (platformId == win::kVerPlatformWin32Windows) {
    IsNT = false;
  }
  cxTimeEdit1.SetValue(TimeOfDay(App().platform().GetLocalTime()));
}

void TForm1::FormShow() {
  LoadSettings();
  // A stored language has already been put on by the options window's list while the settings
  // were read; it is applied here again all the same, so that start-up does not depend on that
  // handler. Without one the user chooses, before the main window is on the screen.
  const std::optional<texts::Language> language = WindowTextLanguage();
  if (language == texts::Language::Turkish) {
    ApplyTurkish();
  } else if (language == texts::Language::English) {
    ApplyEnglish();
  } else if (Form4) {
    Form4->ShowModal();
  }
  cxTimeEdit1.SetFocus();
  ResetTaskIndex();
}

// An armed schedule ends with the program: the machine may sleep again, and the notice of its
// task goes.
void TForm1::FormClose() {
  SaveSettings();
  keepAwake_.reset();
  if (Form6) Form6->Withdraw();
}

void TForm1::cxButton4Click() {
  const std::wstring& caption = cxButton1.Caption();
  const wchar_t* question = nullptr;
  const wchar_t* title = nullptr;
  if (caption == texts::kAbortTr) {
    question = texts::kExitQuestionTr;
    title = texts::kExitCaptionTr;
  } else if (caption == texts::kAbortEn) {
    question = texts::kExitQuestionEn;
    title = texts::kExitCaptionEn;
  }
  if (question &&
      App().ShowMessageBox(question, title, win::kMbYesNo | win::kMbIconQuestion) != win::kIdYes) {
    return;
  }
  Close();
}

}  // namespace nf::ui
