#include "ui/AccessibleNames.h"

#include <string>

#include "lang/AccessibleTexts.h"
#include "lang/ForcedActionNotice.h"
#include "lang/InterfaceTexts.h"
#include "ui/AboutWindow.h"
#include "ui/Forms.h"
#include "ui/LanguageChooser.h"
#include "ui/Links.h"
#include "ui/NoticeWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "ui/main/MainWindow.h"

namespace nf::ui {

using namespace widgets;

namespace {

// In the language of the windows' texts, which before one is chosen are the design texts.
std::function<std::wstring()> Say(const texts::Bilingual& text) {
  return [&text] {
    return std::wstring(text.In(WindowTextLanguage().value_or(texts::kDesignLanguage)));
  };
}

// Named after what another control shows (a header bar above a field, a label beside it).
std::function<std::wstring()> CaptionOf(const Control& control) {
  return [&control] { return control.Caption(); };
}

// A button named by its hint, which says what it does; without a language applied the hint
// is not set yet and the Turkish one speaks for it.
std::function<std::wstring()> HintOf(const Button& button, const texts::TextRow& row) {
  return [&button, &row] {
    if (!button.Hint().empty()) return button.Hint();
    return std::wstring(row.turkish.value_or(std::wstring_view()));
  };
}

// A caption whose leading blanks only place it on the button.
std::function<std::wstring()> TrimmedCaptionOf(const Control& control) {
  return [&control] {
    const std::wstring& caption = control.Caption();
    const size_t first = caption.find_first_not_of(L' ');
    return first == std::wstring::npos ? std::wstring() : caption.substr(first);
  };
}

}  // namespace

void NameForReaders() {
  const auto& a = texts::kAccessible;
  const auto& mainTexts = texts::kMainWindow;

  TForm1& main = *Form1;
  main.AccessibleName = Say(a.mainWindow);
  main.JvClock1.AccessibleName = CaptionOf(main.JvNavPanelHeader1);
  main.JvClock1.AccessibleValue = CaptionOf(main.JvClock1);
  main.cxTimeEdit1.AccessibleName = CaptionOf(main.JvNavPanelHeader2);
  main.cxTimeEdit1.AccessibleValue = CaptionOf(main.cxTimeEdit1);
  main.cxComboBox1.AccessibleName = CaptionOf(main.JvNavPanelHeader3);
  main.cxButton3.AccessibleName = HintOf(main.cxButton3, mainTexts.cxButton3Hint);
  main.cxButton4.AccessibleName = HintOf(main.cxButton4, mainTexts.cxButton4Hint);

  TForm2& options = *Form2;
  options.AccessibleName = Say(a.optionsWindow);
  options.cxButton4.AccessibleName = Say(a.closeButton);
  options.cxComboBox1.AccessibleName = CaptionOf(options.cxLabel1);
  options.cxMemo1.AccessibleName = CaptionOf(options.cxLabel2);
  options.cxTextEdit1.AccessibleName = CaptionOf(options.cxLabel3);
  options.JvNavPanelButton2.AccessibleName = TrimmedCaptionOf(options.JvNavPanelButton2);

  TForm3& reminder = *Form3;
  reminder.AccessibleName = Say(a.reminderWindow);
  reminder.cxButton4.AccessibleName = Say(a.closeButton);
  reminder.cxMemo1.AccessibleName = CaptionOf(reminder.JvNavPanelHeader1);

  TForm4& chooser = *Form4;
  chooser.AccessibleName = [] { return std::wstring(texts::kAccessible.chooserWindow); };
  chooser.cxButton4.AccessibleName = [] {
    return std::wstring(texts::kAccessible.chooserCloseButton);
  };

  TForm5& about = *Form5;
  about.AccessibleName = Say(a.aboutWindow);
  about.cxButton4.AccessibleName = Say(a.closeButton);
  about.Image1.AccessibleName = Say(a.aboutPicture);
  // The links by the address the picture shows under them, and where they lead.
  about.Image3.AccessibleName = [] { return std::wstring(links::kAuthorMail); };
  about.Image3.AccessibleValue = [] { return std::wstring(L"mailto:") + links::kAuthorMail; };
  about.Image2.AccessibleName = [] { return Readable(links::kWebSite); };
  about.Image2.AccessibleValue = [] { return std::wstring(links::kWebSite); };
  about.Image3.AccessibleAction = Say(a.linkAction);
  about.Image2.AccessibleAction = Say(a.linkAction);

  // The notice's painted texts have no windows of their own: the alert's name reads them.
  TForm6& notice = *Form6;
  notice.AccessibleName = [&notice] {
    return std::wstring(texts::kNoticeWindowName.In(MessageLanguage())) + L": " +
           notice.Label2.Caption() + L" " + notice.Label3.Caption();
  };
  notice.cxButton4.AccessibleName = Say(a.closeButton);
}

}  // namespace nf::ui
