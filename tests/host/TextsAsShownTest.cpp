// Every text the user can see, typed here letter by letter as the program must show it, and
// compared with what the windows, the tray menu, the task list and the message boxes really
// show after each language road. Nothing here is read from the program's own text table, so a
// typo on either side fails.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "platform/Error.h"
#include "ui/AboutWindow.h"
#include "ui/LanguageChooser.h"
#include "ui/Links.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

// Hint and LinkHint are both read through the control's Hint(). They differ only in the expected
// value: a LinkHint cell holds just the leading words, and the test appends the link's address
// before comparing.
enum class Prop { Caption, Hint, LinkHint };

// A language cell that the program fills with a wording of its own choice: any text but the
// English one, so that a Turkish user never sees English there.
const wchar_t* const kOwnChoice = L"<own choice>";

// One property and what it must read after any sequence of languages. The test starts from the
// design text and replays the languages over it, so a row states only what each language sets, not
// the result of each road. Rows that leave out the family get Both.
struct Cell {
  const char* form;  // "PopupMenu1" for the tray menu
  const char* control;
  Prop prop;
  // A null design text is expected as an empty string, so such a hint must really be empty until a
  // language is applied.
  const wchar_t* design;   // null: none
  const wchar_t* turkish;  // null: not set, the text stays as it was
  const wchar_t* english;
  // Tray items of one family's submenu: only that family's language procedure sets them.
  enum { Both, NtOnly, NineXOnly } family = Both;
};

// Short names for the last column of the table. A row marked with one of them must keep its design
// text when the other family is running, whatever language is applied.
constexpr auto NT = Cell::NtOnly;
constexpr auto N9X = Cell::NineXOnly;

// clang-format off
const Cell kCells[] = {
    // Main window.
    {"Form1", "JvNavPanelHeader4", Prop::Caption, L"Nightfold", nullptr, nullptr},
    {"Form1", "JvNavPanelHeader1", Prop::Caption, L"Sistem Saati", L"Sistem Saati", L"System Time"},
    {"Form1", "JvNavPanelHeader2", Prop::Caption, L"İşlem Saati", L"İşlem Saati", L"Schedule Time"},
    {"Form1", "cxTimeEdit1", Prop::Hint, nullptr, L"Seçili işlem için zamanı ayarlayın", L"Set the time for selected task"},
    {"Form1", "JvNavPanelHeader3", Prop::Caption, L"İşlem Türü", L"İşlem Türü", L"Operation Type"},
    {"Form1", "cxComboBox1", Prop::Hint, nullptr, L"İstediğiniz işlemi seçiniz", L"Select a task in the list"},
    {"Form1", "cxButton1", Prop::Caption, L"Başlat", L"Başlat", L"Start"},
    {"Form1", "cxButton1", Prop::Hint, L"Başlatır olayı", L"Sayacı başlat", L"Start counter for selected task"},
    {"Form1", "cxButton5", Prop::Caption, L"Seçenekler", L"Seçenekler", L"Options"},
    {"Form1", "cxButton5", Prop::Hint, nullptr, kOwnChoice, L"Configure Nightfold settings"},
    {"Form1", "cxButton3", Prop::Caption, L"-", nullptr, nullptr},
    {"Form1", "cxButton3", Prop::Hint, nullptr, L"Tepsiye küçült", L"Minimize to tray"},
    {"Form1", "cxButton4", Prop::Caption, L"x", nullptr, nullptr},
    {"Form1", "cxButton4", Prop::Hint, nullptr, L"Çıkış", L"Exit"},
    {"Form1", "JvTransparentButton1", Prop::Caption, L"If you like Nightfold please DONATE with PayPal", L"Bağışta bulunmak ister misiniz?", L"If you like Nightfold please DONATE with PayPal"},
    {"Form1", "JvTransparentButton1", Prop::Hint, nullptr, L"Lütfen bağışta bulunun", L"Please donate for future of Nightfold"},
    // Tray menu.
    {"PopupMenu1", "Nightfold1", Prop::Caption, L"Nightfold", nullptr, nullptr},
    {"PopupMenu1", "lemler1", Prop::Caption, L"İşlemler", L"İşlemler", L"Start Task", NT},
    {"PopupMenu1", "BilgisayarKapat1", Prop::Caption, L"Bilgisayarı Kapat", L"Bilgisayarı Kapat", L"Shutdown PC", NT},
    {"PopupMenu1", "YenidenBalat1", Prop::Caption, L"Yeniden Başlat", L"Yeniden Başlat", L"Restart PC", NT},
    {"PopupMenu1", "AskyaAl2", Prop::Caption, L"Askıya Al", L"Askıya Al", L"Standby", NT},
    {"PopupMenu1", "HazrdaBeklet1", Prop::Caption, L"Hazırda Beklet", L"Hazırda Beklet", L"Hibernate", NT},
    {"PopupMenu1", "OturumuKapat1", Prop::Caption, L"Oturumu Kapat", L"Oturumu Kapat", L"LogOff", NT},
    {"PopupMenu1", "OturumuKitle1", Prop::Caption, L"Oturumu Kitle", L"Oturumu Kitle", L"Lock", NT},
    {"PopupMenu1", "lemler2", Prop::Caption, L"İşlemler", L"İşlemler", L"Start Task", N9X},
    {"PopupMenu1", "BilgisayarKapat2", Prop::Caption, L"Bilgisayarı Kapat", L"Bilgisayarı Kapat", L"Shutdown PC", N9X},
    {"PopupMenu1", "YenidenBalat2", Prop::Caption, L"Yeniden Başlat", L"Yeniden Başlat", L"Restart PC", N9X},
    {"PopupMenu1", "AskyaAl1", Prop::Caption, L"Askıya Al", L"Askıya Al", L"Standby", N9X},
    {"PopupMenu1", "OturumuKapat2", Prop::Caption, L"Oturumu Kapat", L"Oturumu Kapat", L"LogOff", N9X},
    {"PopupMenu1", "Seenekler1", Prop::Caption, L"Seçenekler", L"Seçenekler", L"Options"},
    {"PopupMenu1", "Hakknda1", Prop::Caption, L"Hakkında", L"Hakkında", L"About"},
    {"PopupMenu1", "Kapat1", Prop::Caption, L"Çıkış", L"Çıkış", L"Exit"},
    {"PopupMenu1", "N1", Prop::Caption, L"-", nullptr, nullptr},
    {"PopupMenu1", "N2", Prop::Caption, L"-", nullptr, nullptr},
    {"PopupMenu1", "N3", Prop::Caption, L"-", nullptr, nullptr},
    {"PopupMenu1", "N4", Prop::Caption, L"-", nullptr, nullptr},
    {"PopupMenu1", "N5", Prop::Caption, L"-", nullptr, nullptr},
    {"PopupMenu1", "N6", Prop::Caption, L"-", nullptr, nullptr},
    // Options window.
    {"Form2", "Label1", Prop::Caption, L"Nightfold v1.0", nullptr, nullptr},
    {"Form2", "JvNavPanelHeader1", Prop::Caption, L"Seçenekler", L"Seçenekler", L"Options"},
    {"Form2", "cxButton4", Prop::Caption, L"x", nullptr, nullptr},
    {"Form2", "cxLabel1", Prop::Caption, L"Program dili", L"Program Dili", L"Language"},
    {"Form2", "cxComboBox1", Prop::Hint, nullptr, L"Dil seçiniz", L"Select your language"},
    {"Form2", "cxLabel2", Prop::Caption, L"Hatırlatma Notu", L"Hatırlatıcı Not", L"Reminder Note"},
    {"Form2", "cxMemo1", Prop::Hint, nullptr, L"Hatırlatıcı not", L"Write something for remember"},
    {"Form2", "cxLabel3", Prop::Caption, L"Alarm Sesi", L"Alarm Sesi", L"Alarm Sound"},
    {"Form2", "cxTextEdit1", Prop::Hint, nullptr, nullptr, nullptr},
    {"Form2", "cxButton1", Prop::Caption, L"Sil", L"Sil", L"Del"},
    {"Form2", "cxButton1", Prop::Hint, nullptr, L"Sesi iptal et", L"Cancel selected sound"},
    {"Form2", "cxButton2", Prop::Caption, L"Gözat", L"Gözat", L"Browse"},
    {"Form2", "loop", Prop::Caption, L"Tekrarla", L"Tekrarla", L"Repeat"},
    {"Form2", "loop", Prop::Hint, nullptr, L"Sürekli çal", L"Repeat the sound"},
    {"Form2", "cxButton3", Prop::Caption, L"Tamam", L"Tamam", L"OK"},
    {"Form2", "JvNavPanelButton2", Prop::Caption, L"                   ABOUT", L"                 HAKKINDA", L"                   ABOUT"},
    {"Form2", "JvNavPanelButton2", Prop::Hint, nullptr, kOwnChoice, L"About Me"},
    // Reminder window.
    {"Form3", "Label1", Prop::Caption, L"Nightfold v1.0", nullptr, nullptr},
    {"Form3", "JvNavPanelHeader1", Prop::Caption, L"Hatırlatcı", L"Hatırlatıcı", L"Reminder Message"},
    {"Form3", "cxButton2", Prop::Caption, L"Tamam", L"Tamam", L"OK"},
    {"Form3", "cxButton4", Prop::Caption, L"x", nullptr, nullptr},
    // Language chooser: fixed, bilingual.
    {"Form4", "Label1", Prop::Caption, L"Nightfold v1.0", nullptr, nullptr},
    {"Form4", "JvNavPanelHeader1", Prop::Caption, L"Dil Seçiniz  /  Choose Your Language", nullptr, nullptr},
    {"Form4", "s1", Prop::Caption, L"TÜRKÇE", nullptr, nullptr},
    {"Form4", "s2", Prop::Caption, L"ENGLISH", nullptr, nullptr},
    {"Form4", "cxButton3", Prop::Caption, L"Tamam / OK", nullptr, nullptr},
    {"Form4", "cxButton4", Prop::Caption, L"x", nullptr, nullptr},
    // About window; a link's hint is its text followed by the address.
    {"Form5", "Label1", Prop::Caption, L"Nightfold v1.0", nullptr, nullptr},
    {"Form5", "Image2", Prop::LinkHint, nullptr, L"Sayfayı aç : ", L"Open URL : "},
    {"Form5", "Image3", Prop::LinkHint, nullptr, L"Mail yolla : ", L"Mail to : "},
    {"Form5", "cxButton4", Prop::Caption, L"x", nullptr, nullptr},
};

// The task list's rows per family and language, and as the window is created.
const std::vector<std::wstring> kRowsNtTr = {L"Bilgisayarı Kapat", L"Yeniden Başlat", L"Askıya Al", L"Hazırda Beklet", L"Oturumu Kitle", L"Oturumu kapat", L"Hatırlatıcı"};
// Rows are compared by position as well as by wording, so the order here must match the list on
// screen, and each language's list must keep the order of the other one of its family.
const std::vector<std::wstring> kRowsNtEn = {L"Shutdown Computer", L"Restart Computer", L"Standby", L"Hibernate", L"Lock", L"Log OFF", L"Reminder"};
// The 9x lists have five rows against seven on NT: hibernate and lock are absent, which moves the
// reminder from index 6 to index 4.
const std::vector<std::wstring> kRows9xTr = {L"Bilgisayarı Kapat", L"Yeniden Başlat", L"Askıya Al", L"Oturumu kapat", L"Hatırlatıcı"};
const std::vector<std::wstring> kRows9xEn = {L"Shutdown Computer", L"Restart Computer", L"Standby", L"Log OFF", L"Reminder"};
// Expected on both families until a language is applied, so a 9x start also shows seven rows at
// first. The wording differs from the Turkish NT list ("Oturumu Kilitle" here, "Oturumu Kitle"
// there), which lets the test tell an untouched list from a translated one.
const std::vector<std::wstring> kRowsDesign = {L"Bilgisayarı Kapat", L"Yeniden Başlat", L"Askıya Al", L"Hazırda Beklet", L"Oturumu Kilitle", L"Oturumu Kapat", L"Hatırlatıcı"};
// clang-format on

enum class Lang { Turkish, English };
// A sequence of language changes made after one fresh start. The order matters: a later language
// overwrites what an earlier one set, and texts it does not set stay as they were.
struct Road {
  const char* name;
  std::vector<Lang> applied;
};
// The two-step roads catch a text that one language sets and the other forgets to set back. The
// label "Program dili", for example, must read "Language" after English and then "Program Dili"
// after Turkish, not its design spelling.
const Road kRoads[] = {
    {"no language", {}},
    {"Turkish", {Lang::Turkish}},
    {"English", {Lang::English}},
    {"English then Turkish", {Lang::English, Lang::Turkish}},
    {"Turkish then English", {Lang::Turkish, Lang::English}},
};

// Depth-first search by name through the submenus; the menu passed in is not itself tested. The
// result points into the tree, which keeps ownership.
const widgets::MenuItem* FindItem(const widgets::MenuItem& menu, const std::string& name) {
  for (const auto& item : menu.Items()) {
    if (item->Name() == name) return item.get();
    // A null from a submenu only means that the name is not in that branch, so the search goes on
    // with the next sibling.
    if (const widgets::MenuItem* found = FindItem(*item, name)) return found;
  }
  return nullptr;
}

// Starts the program afresh as often as a test needs, applies languages to it and reads back its
// windows and message boxes.
class TextsAsShown : public AppFixture {
 protected:
  // A start on the family with no language stored: the chooser is closed with its "x".
  void Start(bool nt) {
    // Start runs many times within one test, so the previous program has to go before the platform
    // it ran on is changed.
    Destroy();
    // The family has to be set before Build, since the program being built takes its tray submenu
    // and task list from it.
    platform.platformId = nt ? win::kVerPlatformWin32Nt : win::kVerPlatformWin32Windows;
    // The fake platform outlives each program. Without this, a language stored by an earlier round
    // could still be there and the chooser closed below would not be the state under test.
    platform.files.clear();
    Build();
    WhileModal(Form4, [](widgets::Form& f) { f.Close(); });
    ShowMain();
    // Boxes shown on the way up are not part of what a test looks at.
    platform.messageBoxes.clear();
  }
  // Calls the main window's language procedures directly, without going through the chooser or the
  // options window, so several languages can follow each other in one run.
  void Apply(Lang language) {
    if (language == Lang::Turkish) {
      Form1->ApplyTurkish();
    } else {
      Form1->ApplyEnglish();
    }
  }
  // Gives null when no form has that name. The application owns the form, so the pointer must not
  // be kept across a Start.
  widgets::Form* FormNamed(const std::string& name) const {
    for (const auto& f : app->Forms())
      if (f->Name() == name) return f.get();
    return nullptr;
  }
  // The one message box `action` shows, as "text | caption | type"; it is answered No.
  std::string BoxOf(const std::function<void()>& action) {
    platform.messageBoxes.clear();
    // Answering No keeps the action from being carried out, so the same running program can be
    // asked the next question.
    platform.messageBoxAnswers = {win::kIdNo};
    action();
    // Any other number of boxes gives a text such as "0 boxes" or "2 boxes", which matches no
    // expected message and shows the count in the failure.
    if (platform.messageBoxes.size() != 1)
      return std::to_string(platform.messageBoxes.size()) + " boxes";
    const auto& b = platform.messageBoxes[0];
    return Narrow(b.text) + " | " + Narrow(b.caption) + " | " + std::to_string(b.type);
  }
};

// Runs both families through the five roads, ten fresh starts in all, and checks the whole table
// plus both drop-down lists after each. The nested traces name the family, road and control of a
// mismatch.
TEST_F(TextsAsShown, EveryControlPropertyAndMenuItemInEveryLanguageRoad) {
  for (const bool nt : {true, false}) {
    for (const Road& road : kRoads) {
      SCOPED_TRACE(std::string(nt ? "NT, " : "9x, ") + road.name);
      Start(nt);
      for (Lang language : road.applied) Apply(language);
      for (const Cell& cell : kCells) {
        SCOPED_TRACE(std::string(cell.form) + "." + cell.control);
        std::wstring expected = cell.design ? cell.design : L"";
        bool ownChoice = false;
        // Replays the road over the design text. For the options button's hint, Turkish then
        // English ends with "Configure Nightfold settings" expected literally, while English then
        // Turkish ends with the own-choice check instead.
        for (Lang language : road.applied) {
          // The other family's submenu exists in the menu but is not translated, so its items stay
          // at their design text on all roads.
          if ((cell.family == Cell::NtOnly && !nt) || (cell.family == Cell::NineXOnly && nt))
            continue;
          const wchar_t* text = language == Lang::Turkish ? cell.turkish : cell.english;
          // Compares the pointer, not the characters, so table rows must use kOwnChoice itself. It
          // is set anew for each language, so only the last one that applies to the cell decides
          // which check is made.
          ownChoice = text == kOwnChoice;
          if (text && !ownChoice) expected = text;
        }
        std::wstring got;
        // Tray items are menu items, not controls of a form, so they are looked up in the menu.
        // Only their caption is read; the row's Prop is not consulted.
        if (std::string(cell.form) == "PopupMenu1") {
          const widgets::MenuItem* item = FindItem(Form1->PopupMenu1, cell.control);
          // ASSERT rather than EXPECT, because a misspelled name in the table would otherwise lead
          // to a null dereference on the next line.
          ASSERT_NE(item, nullptr);
          got = item->Caption();
        } else {
          widgets::Form* form = FormNamed(cell.form);
          ASSERT_NE(form, nullptr);
          const widgets::Control* control = form->Find(cell.control);
          ASSERT_NE(control, nullptr);
          got = cell.prop == Prop::Caption ? control->Caption() : control->Hint();
          // With no language applied the hint must be empty, so no address is expected either.
          // After Turkish, Image2 must read "Sayfayı aç : " followed directly by the address. That
          // address comes from the program's own constant, so this checks how the hint is put
          // together, not how the address is spelled.
          if (cell.prop == Prop::LinkHint && !expected.empty())
            expected +=
                std::string(cell.control) == "Image2" ? links::kWebSite : links::kAuthorMail;
        }
        // The exact wording is left open here: it has to be there and it must not be the English
        // one.
        if (ownChoice) {
          EXPECT_FALSE(got.empty());
          EXPECT_NE(Narrow(got), Narrow(cell.english));
        } else {
          EXPECT_EQ(Narrow(got), Narrow(expected));
        }
      }
      // The language names are the same on all roads; each is written in its own language.
      EXPECT_EQ(Form2->cxComboBox1.Items(), (std::vector<std::wstring>{L"Türkçe", L"English"}));
      const std::vector<std::wstring>* rows = &kRowsDesign;
      if (!road.applied.empty()) {
        // Only the last language counts, because applying one replaces the whole list. On 9x,
        // Turkish then English must give the five English rows.
        const bool tr = road.applied.back() == Lang::Turkish;
        rows = nt ? (tr ? &kRowsNtTr : &kRowsNtEn) : (tr ? &kRows9xTr : &kRows9xEn);
      }
      std::vector<std::string> got, expected;
      for (const auto& r : Form1->cxComboBox1.Items()) got.push_back(Narrow(r));
      for (const auto& r : *rows) expected.push_back(Narrow(r));
      EXPECT_EQ(got, expected);
    }
  }
}

// The start button's two captions and every message, each in the language it is shown in.
TEST_F(TextsAsShown, ArmedCaptionsAndEveryMessage) {
  // The tail that BoxOf builds for a question: its separator, then the box type as a decimal
  // number.
  const std::string kQ = " | 36";  // Yes and No with the question icon
  struct Case {
    const char* name;
    Lang language;
    const wchar_t* armed;
    std::string exit, shutDown, restart, logOff, standby9x, notSupported;
  };
  // The messages are narrow literals with Turkish letters in them, so they match only if Narrow
  // yields the same encoding as this source file.
  const Case cases[] = {
      {"Turkish", Lang::Turkish, L"İptal",
       "Programı kapatırsanız işlem iptal olacak, emin misiniz? | Çıkış Onay" + kQ,
       "Bilgisayarı kapatmak istediğinize emin misiniz? | Nightfold" + kQ,
       "Yeniden Başlatmak istediğinize emin misiniz? | Nightfold" + kQ,
       "Oturumu kapatmak istediğinize emin misiniz? | Nightfold" + kQ,
       "Sabit diskler kapatılacak emin misiniz? | Sistem Bekleme Konumu" + kQ,
       "Sisteminiz bu işlemi desteklemiyor. | Nightfold | 48"},
      {"English", Lang::English, L"Abort", "Operation will be abort, are you sure? | Exit" + kQ,
       "Windows will Shutdown, are you sure? | Nightfold" + kQ,
       "Windows will Restart, are you sure? | Nightfold" + kQ,
       "Windows will logging off, are you sure? | Nightfold" + kQ,
       "Windows will standby, are you sure? | Nightfold" + kQ,
       "Your system is not support this task. | Nightfold | 48"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The messages are checked on NT only. The 9x standby question is still reached, because its
    // click handler is called directly and not through the menu.
    Start(true);
    Apply(c.language);
    // Nothing in this test ticks the clock, so the alarm set here is not reached and the task
    // stays armed through all the questions below.
    Form1->cxTimeEdit1.SetValue(MakeTime(23, 59));
    Form1->cxButton1.Click();
    // The exit question warns that the armed task will be cancelled, so the checks below mean
    // nothing unless arming worked.
    ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
    EXPECT_EQ(Narrow(Form1->cxButton1.Caption()), Narrow(c.armed));
    // No also keeps the program open and the task armed, which the calls after this one and the
    // final disarming click rely on.
    EXPECT_EQ(BoxOf([&] { Form1->cxButton4Click(); }), c.exit);
    EXPECT_EQ(BoxOf([&] { Form1->BilgisayarKapat1Click(); }), c.shutDown);
    EXPECT_EQ(BoxOf([&] { Form1->YenidenBalat1Click(); }), c.restart);
    EXPECT_EQ(BoxOf([&] { Form1->OturumuKapat1Click(); }), c.logOff);
    EXPECT_EQ(BoxOf([&] { Form1->AskyaAl1Click(); }), c.standby9x);
    EXPECT_EQ(BoxOf([&] { Form1->ShowNotSupported(); }), c.notSupported);
    // Disarmed again, the start button reads its other caption.
    Form1->cxButton1.Click();
    EXPECT_EQ(Narrow(Form1->cxButton1.Caption()), c.language == Lang::Turkish ? "Başlat" : "Start");
  }

  // A fresh start drops the language applied by the last case. The windows then carry their
  // Turkish design texts, yet this message is expected in English.
  Start(true);
  EXPECT_EQ(BoxOf([&] { Form1->ShowNotSupported(); }),
            "Your system is not support this task. | Nightfold | 48")
      << "no language chosen";
  // The chooser was closed with its "x" during Start and no language was picked, so its OK button
  // has to ask for one, in both languages at once.
  EXPECT_EQ(BoxOf([&] { Form4->cxButton3Click(); }),
            "Lütfen dil seçiniz. / Please select a language. | Nightfold | 0");
  // Makes writing the language setting fail. Closing the main window then raises an error, which
  // Guard has to turn into a single message box naming the settings file. This comes last because
  // the platform keeps failing and the main window has been told to close.
  platform.failingKeys = {"Language"};
  EXPECT_EQ(BoxOf([&] { app->Guard([&] { Form1->Close(); }); }),
            "Unable to write to C:\\Tools\\Nightfold.ini. | Nightfold | 16");
}

}  // namespace
}  // namespace nf::test
