// The two language procedures. Each puts one language on all five windows and the tray menu,
// keeps only the task submenu of the running family, rebuilds the task rows and records its
// language in the options window's language list.
//
// They are entered again from inside themselves: recording the language index raises the
// options window's list handler, which runs the procedure of the recorded language. So each
// one writes only its own index, and every step writes values that a second run finds
// already in place.
#include <initializer_list>
#include <string>

#include "lang/InterfaceTexts.h"
#include "ui/AboutWindow.h"
#include "ui/Forms.h"
#include "ui/Links.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "ui/main/MainWindow.h"

namespace nf::ui {
namespace {

using texts::Language;
using texts::TextRow;
using widgets::Control;
using widgets::MenuItem;

// A control or menu item and the text row it takes its text from.
struct On {
  Control& control;
  const TextRow& row;
};
struct OnItem {
  MenuItem& item;
  const TextRow& row;
};

// A text that the language does not set leaves the property as it is.
void Captions(std::initializer_list<On> list, Language language) {
  for (const On& on : list)
    if (const texts::Text text = on.row.In(language)) on.control.SetCaption(std::wstring(*text));
}
void Hints(std::initializer_list<On> list, Language language) {
  for (const On& on : list)
    if (const texts::Text text = on.row.In(language)) on.control.SetHint(std::wstring(*text));
}
void Captions(std::initializer_list<OnItem> list, Language language) {
  for (const OnItem& on : list)
    if (const texts::Text text = on.row.In(language)) on.item.SetCaption(std::wstring(*text));
}

void StartButtonCaption(TForm1& f, Language language) {
  const TextRow& row = f.JvClock1.AlarmEnabled() ? texts::kMainWindow.cxButton1ArmedCaption
                                                 : texts::kMainWindow.cxButton1Caption;
  Captions({{f.cxButton1, row}}, language);
}

void MainWindowCaptions(TForm1& f, Language language) {
  const texts::MainWindowTexts& t = texts::kMainWindow;
  Captions({{f.cxButton5, t.cxButton5Caption},
            {f.JvNavPanelHeader3, t.JvNavPanelHeader3Caption},
            {f.JvNavPanelHeader2, t.JvNavPanelHeader2Caption},
            {f.JvNavPanelHeader1, t.JvNavPanelHeader1Caption},
            {f.JvTransparentButton1, t.JvTransparentButton1Caption}},
           language);
}

void AllHints(TForm1& f, Language language) {
  const texts::MainWindowTexts& t = texts::kMainWindow;
  Hints({{f.cxTimeEdit1, t.cxTimeEdit1Hint},
         {f.cxComboBox1, t.cxComboBox1Hint},
         {f.cxButton1, t.cxButton1Hint},
         {f.cxButton5, t.cxButton5Hint},
         {f.cxButton3, t.cxButton3Hint},
         {f.cxButton4, t.cxButton4Hint},
         {f.JvTransparentButton1, t.JvTransparentButton1Hint}},
        language);
  const texts::OptionsWindowTexts& o = texts::kOptionsWindow;
  Hints({{Form2->cxComboBox1, o.cxComboBox1Hint},
         {Form2->cxMemo1, o.cxMemo1Hint},
         {Form2->loop, o.loopHint},
         {Form2->cxButton1, o.cxButton1Hint},
         {Form2->JvNavPanelButton2, o.JvNavPanelButton2Hint}},
        language);
  const texts::AboutWindowTexts& a = texts::kAboutWindow;
  Form5->Image2.SetHint(texts::LinkHint(*a.Image2Hint.In(language), links::kWebSite));
  Form5->Image3.SetHint(texts::LinkHint(*a.Image3Hint.In(language), links::kAuthorMail));
}

// The tray keeps only the submenu of the running family, and the task list its rows: on the
// NT family the seven rows are replaced in place, on Windows 9x the list is built anew.
void TaskTexts(TForm1& f, Language language) {
  const texts::TrayMenuTexts& t = texts::kTrayMenu;
  const auto rows = texts::TaskRows(IsNT, language);
  f.lemler2.SetVisible(!IsNT);
  f.lemler1.SetVisible(IsNT);
  if (IsNT) {
    Captions({{f.lemler1, t.lemler1},
              {f.BilgisayarKapat1, t.BilgisayarKapat1},
              {f.YenidenBalat1, t.YenidenBalat1},
              {f.AskyaAl2, t.AskyaAl2},
              {f.HazrdaBeklet1, t.HazrdaBeklet1},
              {f.OturumuKapat1, t.OturumuKapat1},
              {f.OturumuKitle1, t.OturumuKitle1}},
             language);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      f.cxComboBox1.SetItem(i, std::wstring(rows[i]));
  } else {
    Captions({{f.lemler2, t.lemler2},
              {f.BilgisayarKapat2, t.BilgisayarKapat2},
              {f.YenidenBalat2, t.YenidenBalat2},
              {f.AskyaAl1, t.AskyaAl1},
              {f.OturumuKapat2, t.OturumuKapat2}},
             language);
    f.cxComboBox1.Clear();
    for (const std::wstring_view row : rows) f.cxComboBox1.Add(std::wstring(row));
  }
}

void OptionsWindowCaptions(Language language) {
  const texts::OptionsWindowTexts& t = texts::kOptionsWindow;
  TForm2& f = *Form2;
  Captions({{f.JvNavPanelHeader1, t.JvNavPanelHeader1Caption},
            {f.cxLabel1, t.cxLabel1Caption},
            {f.cxLabel2, t.cxLabel2Caption},
            {f.cxLabel3, t.cxLabel3Caption},
            {f.cxButton1, t.cxButton1Caption},
            {f.cxButton2, t.cxButton2Caption},
            {f.cxButton3, t.cxButton3Caption},
            {f.JvNavPanelButton2, t.JvNavPanelButton2Caption},
            {f.loop, t.loopCaption}},
           language);
}

void ReminderWindowCaptions(Language language) {
  const texts::ReminderWindowTexts& t = texts::kReminderWindow;
  Captions({{Form3->JvNavPanelHeader1, t.JvNavPanelHeader1Caption},
            {Form3->cxButton2, t.cxButton2Caption}},
           language);
}

}  // namespace

void TForm1::ApplyEnglish() {
  constexpr Language kEnglish = Language::English;
  const texts::TrayMenuTexts& tray = texts::kTrayMenu;
  StartButtonCaption(*this, kEnglish);
  MainWindowCaptions(*this, kEnglish);
  AllHints(*this, kEnglish);
  TaskTexts(*this, kEnglish);
  Captions({{Seenekler1, tray.Seenekler1}, {Hakknda1, tray.Hakknda1}, {Kapat1, tray.Kapat1}},
           kEnglish);
  ResetTaskIndex();
  OptionsWindowCaptions(kEnglish);
  Form2->cxComboBox1.SetItemIndex(static_cast<int>(kEnglish));
  ReminderWindowCaptions(kEnglish);
}

void TForm1::ApplyTurkish() {
  constexpr Language kTurkish = Language::Turkish;
  const texts::TrayMenuTexts& tray = texts::kTrayMenu;
  StartButtonCaption(*this, kTurkish);
  MainWindowCaptions(*this, kTurkish);
  TaskTexts(*this, kTurkish);
  Captions({{Hakknda1, tray.Hakknda1}, {Seenekler1, tray.Seenekler1}, {Kapat1, tray.Kapat1}},
           kTurkish);
  ResetTaskIndex();
  AllHints(*this, kTurkish);
  OptionsWindowCaptions(kTurkish);
  Form2->cxComboBox1.SetItemIndex(static_cast<int>(kTurkish));
  ReminderWindowCaptions(kTurkish);
}

}  // namespace nf::ui
