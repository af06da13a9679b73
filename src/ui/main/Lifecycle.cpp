// The main window's lifecycle: creation, first show, close, and the exit command.
#include "lang/Texts.h"
#include "ui/Forms.h"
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
  cxTimeEdit1.SetFocus();
  cxComboBox1.SetItemIndex(0);
}

void TForm1::FormClose() { SaveSettings(); }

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
      App().platform().MessageBoxW(Handle(), question, title,
                                   win::kMbYesNo | win::kMbIconQuestion) != win::kIdYes) {
    return;
  }
  Close();
}

}  // namespace nf::ui
