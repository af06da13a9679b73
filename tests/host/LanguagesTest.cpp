// The two languages: what each procedure puts on every window and the tray menu, the task
// rows per family, the language chooser, the language step at start, re-entry, and the rule
// that nothing changes the task an armed schedule runs.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake/AppFixture.h"
#include "lang/InterfaceTexts.h"
#include "ui/AboutWindow.h"
#include "ui/LanguageChooser.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

using texts::Language;
using texts::TextRow;

const std::wstring kIni = L"C:\\Tools\\Nightfold.ini";

widgets::MenuItem* FindItem(const widgets::MenuItem& menu, std::string_view name,
                            const widgets::MenuItem** parent = nullptr) {
  for (const auto& item : menu.Items()) {
    if (item->Name() == name) {
      if (parent) *parent = &menu;
      return item.get();
    }
    if (widgets::MenuItem* found = FindItem(*item, name, parent)) return found;
  }
  return nullptr;
}

// Tells whether the native window would be on the screen: the model's form is visible from
// the start of its show handler, its window only once the handler has run.
struct ScreenPeer : widgets::FormPeer {
  void Changed(widgets::FormProp what) override {
    if (what == widgets::FormProp::Visible) onScreen = Form1->Visible();
  }
  void RunModalLoop() override {}
  WindowHandle Handle() const override { return 0; }
  bool TakesInput() const override { return true; }
  bool onScreen = false;
};

class Languages : public AppFixture {
 protected:
  // A start on the given family. With a stored language the settings hold it; without one
  // the chooser comes and the user closes it with "x", so no language is applied.
  void Start(bool nt, std::optional<int> storedLanguage = std::nullopt) {
    Destroy();
    platform.platformId = nt ? 2 : 1;
    platform.SetTime(22, 0);
    if (storedLanguage) {
      platform.files[kIni] = "[Ayarlar]\r\nLanguage=" + std::to_string(*storedLanguage) + "\r\n";
    } else {
      platform.files.erase(kIni);
    }
    Build();
    chooserShown = 0;
    WhileModal(Form4, [this](widgets::Form&) {
      ++chooserShown;
      mainVisibleDuringChooser = Form1->Visible();
      Form4->cxButton4.Click();
    });
    WhileModal(Form3, [this](widgets::Form& f) {
      reminderShown = true;
      f.Close();
    });
    ShowMain();
    platform.calls.clear();
    platform.messageBoxes.clear();
  }

  void Apply(Language language) {
    if (language == Language::Turkish) {
      Form1->ApplyTurkish();
    } else {
      Form1->ApplyEnglish();
    }
  }

  // Arms the schedule for 23:30 on the given row.
  void ArmOn(int row) {
    Form1->cxComboBox1.SetItemIndex(row);
    Form1->cxTimeEdit1.SetValue(MakeTime(23, 30));
    Form1->cxButton1.Click();
    ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
    platform.calls.clear();
  }
  void Fire() {
    reminderShown = false;
    platform.SetTime(23, 30, 0, 100);
    Form1->JvClock1.Tick();
  }

  // Every text, hint, state and row that a language procedure may touch, one line each.
  std::vector<std::string> Snapshot() const {
    std::vector<std::string> lines;
    for (const auto& form : app->Forms()) {
      for (const auto& c : form->Controls()) {
        lines.push_back(form->Name() + "." + c->Name() + " [" + Narrow(c->Caption()) + "] hint [" +
                        Narrow(c->Hint()) + "]" + (c->Enabled() ? "" : " disabled"));
      }
    }
    std::function<void(const widgets::MenuItem&)> menu = [&](const widgets::MenuItem& m) {
      for (const auto& item : m.Items()) {
        lines.push_back("menu " + item->Name() + " [" + Narrow(item->Caption()) + "]" +
                        (item->Visible() ? "" : " hidden"));
        menu(*item);
      }
    };
    menu(Form1->PopupMenu1);
    for (const auto& row : Form1->cxComboBox1.Items()) lines.push_back("row " + Narrow(row));
    lines.push_back("task " + std::to_string(Form1->cxComboBox1.ItemIndex()));
    lines.push_back("language " + std::to_string(Form2->cxComboBox1.ItemIndex()));
    lines.push_back(Form1->JvClock1.AlarmEnabled() ? "armed" : "disarmed");
    return lines;
  }

  int chooserShown = 0;
  bool mainVisibleDuringChooser = true;
  bool reminderShown = false;
};

// The text a row should show after the languages applied in turn: each language sets what
// it has, and a text that no language sets stays the design text.
std::wstring Expected(const TextRow& row, const std::vector<Language>& applied) {
  std::wstring text(row.design.value_or(L""));
  for (Language language : applied)
    if (const texts::Text t = row.In(language)) text = std::wstring(*t);
  return text;
}

struct Road {
  const char* name;
  std::vector<Language> applied;
};
const Road kRoads[] = {
    {"no language", {}},
    {"Turkish", {Language::Turkish}},
    {"English", {Language::English}},
    {"English then Turkish", {Language::English, Language::Turkish}},
    {"Turkish then English", {Language::Turkish, Language::English}},
};

// Every row of the windows' text tables reaches a control of its window, and the options
// window's language list shows the language each road applied last (0 Turkish, 1 English,
// none selected while none was applied). The texts themselves are typed out, and compared with
// what each road shows, in TextsAsShownTest.
TEST_F(Languages, EveryTextRowReachesItsControlAndTheLanguageListFollowsEachRoad) {
  for (bool nt : {true, false}) {
    for (const Road& road : kRoads) {
      SCOPED_TRACE(testing::Message() << (nt ? "NT, " : "9x, ") << road.name);
      Start(nt);
      for (Language language : road.applied) Apply(language);
      const auto rowsOf = [](const auto& table) {
        const auto rows = table.Rows();
        return std::vector<const TextRow*>(rows.begin(), rows.end());
      };
      const std::pair<widgets::Form*, std::vector<const TextRow*>> windows[] = {
          {Form1, rowsOf(texts::kMainWindow)},     {Form2, rowsOf(texts::kOptionsWindow)},
          {Form3, rowsOf(texts::kReminderWindow)}, {Form4, rowsOf(texts::kChooserWindow)},
          {Form5, rowsOf(texts::kAboutWindow)},
      };
      for (const auto& [form, rows] : windows)
        for (const TextRow* row : rows)
          EXPECT_NE(form->Find(std::string(row->control)), nullptr)
              << form->Name() << "." << row->control << ": no such control";
      int expected = -1;
      if (!road.applied.empty()) expected = road.applied.back() == Language::Turkish ? 0 : 1;
      EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), expected);
      EXPECT_EQ(Form2->cxComboBox1.Items(), (std::vector<std::wstring>{L"Türkçe", L"English"}));
    }
  }
}

TEST_F(Languages, TrayMenuShowsOnlyTheRunningFamilysSubmenuAndOnlyItsCaptionsChange) {
  for (bool nt : {true, false}) {
    for (const Road& road : kRoads) {
      SCOPED_TRACE(testing::Message() << (nt ? "NT, " : "9x, ") << road.name);
      Start(nt);
      for (Language language : road.applied) Apply(language);
      const bool any = !road.applied.empty();
      EXPECT_EQ(Form1->lemler1.Visible(), !any || nt);
      EXPECT_EQ(Form1->lemler2.Visible(), !any || !nt);
      const widgets::MenuItem& hidden = nt ? Form1->lemler2 : Form1->lemler1;
      for (const TextRow* row : texts::kTrayMenu.Rows()) {
        SCOPED_TRACE(std::string(row->control));
        const widgets::MenuItem* parent = nullptr;
        const widgets::MenuItem* item = FindItem(Form1->PopupMenu1, row->control, &parent);
        ASSERT_NE(item, nullptr);
        const bool inHidden = item == &hidden || parent == &hidden;
        EXPECT_EQ(Narrow(item->Caption()),
                  Narrow(Expected(*row, inHidden ? std::vector<Language>{} : road.applied)));
      }
    }
  }
}

// Exact texts, spelled out here rather than taken from the tables.
TEST_F(Languages, TextsThatDifferFromTheirNeighboursByLittle) {
  Start(true);
  EXPECT_EQ(Narrow(Form1->cxButton1.Hint()), "Başlatır olayı");
  EXPECT_EQ(Narrow(Form2->cxLabel1.Caption()), "Program dili");
  EXPECT_EQ(Narrow(Form2->cxLabel2.Caption()), "Hatırlatma Notu");
  EXPECT_EQ(Narrow(Form3->JvNavPanelHeader1.Caption()), "Hatırlatcı");
  EXPECT_EQ(Narrow(Form1->cxTimeEdit1.Hint()), "");
  EXPECT_EQ(Narrow(Form5->Image2.Hint()), "");

  Form1->ApplyEnglish();
  EXPECT_EQ(Narrow(Form1->cxButton1.Caption()), "Start");
  EXPECT_EQ(Narrow(Form2->JvNavPanelButton2.Caption()), "                   ABOUT");
  EXPECT_EQ(Narrow(Form3->JvNavPanelHeader1.Caption()), "Reminder Message");
  EXPECT_EQ(Narrow(Form5->Image2.Hint()), "Open URL : https://nightfold.example.org");
  EXPECT_EQ(Narrow(Form5->Image3.Hint()), "Mail to : author@nightfold.example.org");
  EXPECT_EQ(Narrow(Form1->OturumuKapat1.Caption()), "LogOff");

  Form1->ApplyTurkish();
  EXPECT_EQ(Narrow(Form1->cxButton1.Caption()), "Başlat");
  EXPECT_EQ(Narrow(Form2->JvNavPanelButton2.Caption()), "                 HAKKINDA");
  EXPECT_EQ(Narrow(Form2->cxLabel1.Caption()), "Program Dili");
  EXPECT_EQ(Narrow(Form3->JvNavPanelHeader1.Caption()), "Hatırlatıcı");
  EXPECT_EQ(Narrow(Form5->Image3.Hint()), "Mail yolla : author@nightfold.example.org");
  EXPECT_EQ(Narrow(Form1->AskyaAl2.Caption()), "Askıya Al");
  // Our own wording: a Turkish user never sees these two hints in English.
  EXPECT_EQ(Narrow(Form1->cxButton5.Hint()), "Nightfold ayarlarını yapılandır");
  EXPECT_EQ(Narrow(Form2->JvNavPanelButton2.Hint()), "Hakkımda");
}

TEST_F(Languages, TaskRowsPerFamilyAndLanguageWithTheFirstSelected) {
  using Rows = std::vector<std::wstring>;
  const Rows ntTr = {L"Bilgisayarı Kapat", L"Yeniden Başlat", L"Askıya Al",  L"Hazırda Beklet",
                     L"Oturumu Kitle",     L"Oturumu kapat",  L"Hatırlatıcı"};
  const Rows ntEn = {L"Shutdown Computer", L"Restart Computer", L"Standby", L"Hibernate", L"Lock",
                     L"Log OFF",           L"Reminder"};
  const Rows x9Tr = {L"Bilgisayarı Kapat", L"Yeniden Başlat", L"Askıya Al", L"Oturumu kapat",
                     L"Hatırlatıcı"};
  const Rows x9En = {L"Shutdown Computer", L"Restart Computer", L"Standby", L"Log OFF",
                     L"Reminder"};
  const Rows design = {L"Bilgisayarı Kapat", L"Yeniden Başlat", L"Askıya Al",  L"Hazırda Beklet",
                       L"Oturumu Kilitle",   L"Oturumu Kapat",  L"Hatırlatıcı"};
  struct Case {
    bool nt;
    std::vector<Language> applied;
    Rows rows;
  };
  const Case cases[] = {
      {true, {}, design},
      {false, {}, design},  // no language: the design rows also on 9x
      {true, {Language::Turkish}, ntTr},
      {true, {Language::English}, ntEn},
      {true, {Language::English, Language::Turkish}, ntTr},
      {false, {Language::Turkish}, x9Tr},
      {false, {Language::English}, x9En},
      {false, {Language::Turkish, Language::English}, x9En},
      {false, {Language::English, Language::English}, x9En},  // never seven, never ten
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.nt ? "NT" : "9x") << ", " << c.applied.size() << " procedures");
    Start(c.nt);
    Form1->cxComboBox1.SetItemIndex(2);
    for (Language language : c.applied) Apply(language);
    EXPECT_EQ(Form1->cxComboBox1.Items(), c.rows);
    EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), c.applied.empty() ? 2 : 0);
  }
}

TEST_F(Languages, ArmedStartButtonTakesTheArmedCaptionOfTheLanguageApplied) {
  Start(true, 0);
  ArmOn(6);
  Form1->ApplyEnglish();
  EXPECT_EQ(Narrow(Form1->cxButton1.Caption()), "Abort");
  Form1->ApplyTurkish();
  EXPECT_EQ(Narrow(Form1->cxButton1.Caption()), "İptal");
  // Disarming then speaks the language applied last.
  Form1->ApplyEnglish();
  Form1->cxButton1.Click();
  EXPECT_EQ(Narrow(Form1->cxButton1.Caption()), "Start");
}

TEST_F(Languages, ChooserLayoutAndFixedTexts) {
  platform.screenWidth = 1280;
  platform.screenHeight = 800;
  Start(true);
  struct Expect {
    widgets::Control* control;
    widgets::Kind kind;
    widgets::Rect bounds;
    const char* caption;
  };
  const Expect expected[] = {
      {&Form4->JvOutlookSplitter4, widgets::Kind::Strip, {0, 0, 398, 33}, ""},
      {&Form4->JvOutlookSplitter2, widgets::Kind::Strip, {0, 33, 7, 98}, ""},
      {&Form4->JvOutlookSplitter1, widgets::Kind::Strip, {391, 33, 7, 98}, ""},
      {&Form4->JvOutlookSplitter3, widgets::Kind::Strip, {0, 131, 398, 7}, ""},
      {&Form4->Label1, widgets::Kind::PaintedText, {8, 0, 85, 14}, "Nightfold v1.0"},
      {&Form4->cxButton4, widgets::Kind::Button, {350, 0, 41, 17}, "x"},
      {&Form4->JvNavPanelHeader1,
       widgets::Kind::HeaderBar,
       {7, 17, 384, 33},
       "Dil Seçiniz  /  Choose Your Language"},
      {&Form4->s1, widgets::Kind::RadioButton, {88, 64, 113, 17}, "TÜRKÇE"},
      {&Form4->s2, widgets::Kind::RadioButton, {232, 64, 113, 17}, "ENGLISH"},
      {&Form4->cxButton3, widgets::Kind::Button, {152, 96, 97, 23}, "Tamam / OK"},
  };
  ASSERT_EQ(Form4->Controls().size(), std::size(expected));
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.control->Name());
    EXPECT_EQ(e.control->kind(), e.kind);
    EXPECT_EQ(e.control->Bounds(), e.bounds);
    EXPECT_EQ(Narrow(e.control->Caption()), e.caption);
  }
  EXPECT_FALSE(Form4->s1.Checked());
  EXPECT_FALSE(Form4->s2.Checked());
  for (const widgets::Control* bold :
       {static_cast<widgets::Control*>(&Form4->s1), static_cast<widgets::Control*>(&Form4->s2),
        static_cast<widgets::Control*>(&Form4->cxButton3)})
    EXPECT_TRUE(bold->GetFont().bold) << bold->Name();
  EXPECT_EQ(Form4->JvNavPanelHeader1.GetFont().color, widgets::colors::White);
  EXPECT_EQ(Form4->GetColor(), widgets::colors::White);
  for (const widgets::Button* b : {&Form4->cxButton3, &Form4->cxButton4}) {
    EXPECT_EQ(b->RestColor(), widgets::colors::SkyBlue);
    EXPECT_EQ(b->HotColor(), widgets::colors::HotLight);
    EXPECT_EQ(b->PressedColor(), widgets::colors::Yellow);
  }
  // Centred on the desktop, whatever the main window's place.
  EXPECT_EQ(Form4->Bounds(), (widgets::Rect{441, 331, 398, 138}));
}

TEST_F(Languages, ChooserOkWithAChoiceRecordsAppliesAndClosesWithoutOneAsksAndStays) {
  for (bool nt : {true, false}) {
    for (int choice : {0, 1}) {
      SCOPED_TRACE(testing::Message() << (nt ? "NT" : "9x") << ", choice " << choice);
      Destroy();
      platform.platformId = nt ? 2 : 1;
      platform.files.erase(kIni);
      platform.messageBoxes.clear();
      Build();
      bool stayedAfterEmptyOk = false;
      bool closedAfterChoice = false;
      std::vector<FakePlatform::MessageBoxCall> boxes;
      WhileModal(Form4, [&](widgets::Form& f) {
        auto& chooser = static_cast<ui::TForm4&>(f);
        chooser.cxButton3.UserClick();
        stayedAfterEmptyOk = chooser.Visible() && Form2->cxComboBox1.ItemIndex() == -1;
        boxes = platform.messageBoxes;
        (choice == 0 ? chooser.s1 : chooser.s2).UserSetChecked(true);
        chooser.cxButton3.UserClick();
        closedAfterChoice = !chooser.Visible();
      });
      ShowMain();
      EXPECT_TRUE(stayedAfterEmptyOk);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(Narrow(boxes[0].text), "Lütfen dil seçiniz. / Please select a language.");
      EXPECT_EQ(Narrow(boxes[0].caption), "Nightfold");
      EXPECT_EQ(boxes[0].type, win::kMbOk);
      EXPECT_TRUE(closedAfterChoice);
      EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), choice);
      const Language language = choice == 0 ? Language::Turkish : Language::English;
      EXPECT_EQ(Narrow(Form1->JvNavPanelHeader1.Caption()),
                Narrow(std::wstring(*texts::kMainWindow.JvNavPanelHeader1Caption.In(language))));
      const auto rows = texts::TaskRows(nt, language);
      EXPECT_EQ(Form1->cxComboBox1.Items(), std::vector<std::wstring>(rows.begin(), rows.end()));
      EXPECT_EQ(Form1->lemler1.Visible(), nt);
      EXPECT_EQ(Form1->lemler2.Visible(), !nt);
      // The rest of the show follows the chooser.
      EXPECT_EQ(Form1->FocusedControl(), &Form1->cxTimeEdit1);
      EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 0);
    }
  }
}

TEST_F(Languages, StartAppliesTheStoredLanguageOrShowsTheChooserFirst) {
  struct Case {
    const char* ini;  // nullptr: no settings file
    int chooser;
    int language;
  };
  const Case cases[] = {
      {nullptr, 1, -1},
      {"[Ayarlar]\r\nLanguage=0\r\n", 0, 0},
      {"[Ayarlar]\r\nLanguage=1\r\n", 0, 1},
      {"[Ayarlar]\r\nLanguage=-1\r\n", 1, -1},
      {"[Ayarlar]\r\nLanguage=2\r\n", 1, -1},  // refused by the list: still none
      {"[Ayarlar]\r\n", 0, 0},                 // a missing key reads as Turkish
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no file");
    Destroy();
    platform.platformId = 2;
    if (c.ini) {
      platform.files[kIni] = c.ini;
    } else {
      platform.files.erase(kIni);
    }
    Build();
    ScreenPeer mainPeer;
    Form1->AttachPeer(&mainPeer);
    int shown = 0;
    bool mainVisible = true;
    WhileModal(Form4, [&](widgets::Form& f) {
      ++shown;
      mainVisible = mainPeer.onScreen;
      static_cast<ui::TForm4&>(f).cxButton4.UserClick();
    });
    ShowMain();
    EXPECT_TRUE(mainPeer.onScreen);
    Form1->AttachPeer(nullptr);
    EXPECT_EQ(shown, c.chooser);
    if (shown) {
      EXPECT_FALSE(mainVisible) << "the chooser comes before the main window";
    }
    EXPECT_FALSE(Form4->Visible());
    EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), c.language);
    EXPECT_EQ(Narrow(Form1->JvNavPanelHeader1.Caption()),
              c.language == 1 ? "System Time" : "Sistem Saati");
    EXPECT_EQ(Form1->lemler2.Visible(), c.language == -1);
    EXPECT_EQ(Form1->FocusedControl(), &Form1->cxTimeEdit1);
    EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 0);
  }
}

TEST_F(Languages, ChooserClosedWithXSavesNoLanguageAndComesAgainAtTheNextStart) {
  Start(false);
  EXPECT_EQ(chooserShown, 1);
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), -1);
  Form1->Close();
  EXPECT_NE(platform.files[kIni].find("Language=-1\r\n"), std::string::npos)
      << platform.files[kIni];
  Destroy();
  Build();
  int shown = 0;
  WhileModal(Form4, [&](widgets::Form& f) {
    ++shown;
    f.Close();
  });
  ShowMain();
  EXPECT_EQ(shown, 1);
}

TEST_F(Languages, ChooserDragsFromItsBackgroundBandsAndHeaderOnly) {
  Start(true);
  auto moves = [this] {
    return platform.CallsStartingWith("SendMessageW(0x0, 0x112, 0xF012, 0x0)").size();
  };
  struct Press {
    const char* where;
    int x, y;
    bool moves;
  };
  const Press presses[] = {
      {"top band", 200, 5, true},      {"left band", 3, 80, true},    {"right band", 394, 80, true},
      {"bottom band", 200, 134, true}, {"background", 30, 110, true}, {"header", 200, 30, true},
      {"version label", 20, 5, false},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.where);
    platform.calls.clear();
    Form4->UserMouseDown(p.x, p.y, 1);
    EXPECT_EQ(moves(), p.moves ? 1u : 0u);
  }
  platform.calls.clear();
  for (widgets::Control* c : std::initializer_list<widgets::Control*>{
           &Form4->s1, &Form4->s2, &Form4->cxButton3, &Form4->cxButton4})
    c->UserMouseDown(1);
  EXPECT_EQ(moves(), 0u);
}

// The list handler runs the procedure of the index it finds; a procedure records only its own
// index. So however often and however nested they run, one language leaves one state.
TEST_F(Languages, RunningAgainOrNestedLeavesTheStateOfOneRun) {
  for (bool nt : {true, false}) {
    for (int language : {0, 1}) {
      SCOPED_TRACE(testing::Message() << (nt ? "NT" : "9x") << ", language " << language);
      const Language lang = static_cast<Language>(language);
      // Stored: applied once through the list while the settings are read, then by the show.
      Start(nt, language);
      const std::vector<std::string> stored = Snapshot();

      Start(nt);
      Apply(lang);
      EXPECT_EQ(Snapshot(), stored) << "once, from no language";
      Apply(lang);
      EXPECT_EQ(Snapshot(), stored) << "twice";

      // From the other language, the procedure's own recording of the index runs it nested.
      Start(nt, 1 - language);
      Apply(lang);
      EXPECT_EQ(Snapshot(), stored) << "from the other language";

      // Through the options window's list, as the user picks it.
      Start(nt, 1 - language);
      Form2->cxComboBox1.UserSelect(language);
      EXPECT_EQ(Snapshot(), stored) << "picked in the options window";
    }
  }
}

TEST_F(Languages, PickingTheSelectedLanguageOrNoneRunsNothing) {
  Start(true, 1);
  Form1->cxButton5.SetCaption(L"probe");
  Form1->cxComboBox1.SetItemIndex(3);
  Form2->cxComboBox1.UserSelect(1);
  EXPECT_EQ(Narrow(Form1->cxButton5.Caption()), "probe");
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 3);
  Form2->cxComboBox1.UserSelect(-1);
  EXPECT_EQ(Narrow(Form1->cxButton5.Caption()), "probe");
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 3);
  Form2->cxComboBox1.UserSelect(0);
  EXPECT_EQ(Narrow(Form1->cxButton5.Caption()), "Seçenekler");
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 0);
}

// While armed, the task that runs is the one armed, whatever writes the task list meanwhile.
TEST_F(Languages, NoIndexWriterChangesTheTaskAnArmedScheduleRuns) {
  struct Writer {
    const char* name;
    std::function<void()> write;
    const char* armedCaption;  // afterwards
  };
  const Writer writers[] = {
      {"ApplyTurkish", [] { Form1->ApplyTurkish(); }, "İptal"},
      {"ApplyTurkish twice", [] { Form1->ApplyTurkish(), Form1->ApplyTurkish(); }, "İptal"},
      // Recording index 1 runs ApplyEnglish again inside it.
      {"ApplyEnglish, nested", [] { Form1->ApplyEnglish(); }, "Abort"},
      {"English then Turkish", [] { Form1->ApplyEnglish(), Form1->ApplyTurkish(); }, "İptal"},
      {"options list to English", [] { Form2->cxComboBox1.UserSelect(1); }, "Abort"},
      {"options list to English and back",
       [] { Form2->cxComboBox1.UserSelect(1), Form2->cxComboBox1.UserSelect(0); }, "İptal"},
      {"chooser OK with English",
       [] {
         Form4->s2.SetChecked(true);
         Form4->cxButton3.Click();
       },
       "Abort"},
      {"show handler", [] { Form1->FormShow(); }, "İptal"},
      {"not supported warning", [] { Form1->ShowNotSupported(); }, "İptal"},
      {"the list's own index", [] { Form1->cxComboBox1.SetItemIndex(0); }, "İptal"},
      {"the list's rows", [] { Form1->cxComboBox1.Clear(); }, "İptal"},
  };
  for (bool nt : {true, false}) {
    const int reminderRow = nt ? 6 : 4;
    for (const Writer& w : writers) {
      SCOPED_TRACE(testing::Message() << (nt ? "NT, " : "9x, ") << w.name);
      Start(nt, 0);
      ArmOn(reminderRow);
      w.write();
      EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
      EXPECT_FALSE(Form1->cxComboBox1.Enabled());
      EXPECT_EQ(Narrow(Form1->cxButton1.Caption()), w.armedCaption);
      EXPECT_TRUE(platform.CallsStartingWith("IsPwr").empty()) << "the armed task is not checked";
      const bool rawListWrite = std::string(w.name).rfind("the list", 0) == 0;
      if (!rawListWrite) {
        EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), reminderRow);
      }
      Fire();
      EXPECT_TRUE(reminderShown);
      EXPECT_TRUE(platform.CallsStartingWith("ExitWindowsEx").empty());
      EXPECT_TRUE(platform.CallsStartingWith("SetSuspendState").empty());
      EXPECT_TRUE(platform.CallsStartingWith("SetSystemPowerState").empty());
      EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
    }
  }
}

}  // namespace
}  // namespace nf::test
