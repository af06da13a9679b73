#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "lang/InterfaceTexts.h"
#include "lang/Texts.h"

namespace nf::texts {
namespace {

using namespace std::string_view_literals;

struct NamedRow {
  std::string window;
  const TextRow* row;
};

std::vector<NamedRow> AllWindowRows() {
  std::vector<NamedRow> all;
  auto add = [&all](const char* window, const auto& rows) {
    for (const TextRow* row : rows) all.push_back({window, row});
  };
  add("Form1", kMainWindow.Rows());
  add("PopupMenu1", kTrayMenu.Rows());
  add("Form2", kOptionsWindow.Rows());
  add("Form3", kReminderWindow.Rows());
  add("Form4", kChooserWindow.Rows());
  add("Form5", kAboutWindow.Rows());
  return all;
}

std::string Where(const NamedRow& r) { return r.window + "." + std::string(r.row->control); }

std::vector<BilingualMessage> AllMessages() {
  return {kExitConfirmation,    kNotSupported,       kShutdownConfirmation,
          kRestartConfirmation, kLogOffConfirmation, kStandbyConfirmation9x};
}

// Every text that a Turkish user can see: design texts, Turkish texts, the Turkish task rows
// and messages, and the bilingual texts of the chooser.
std::vector<std::wstring_view> TurkishTexts() {
  std::vector<std::wstring_view> texts;
  for (const NamedRow& r : AllWindowRows()) {
    if (r.row->design) texts.push_back(*r.row->design);
    if (r.row->turkish) texts.push_back(*r.row->turkish);
  }
  for (bool nt : {true, false}) {
    for (std::wstring_view row : TaskRows(nt, Language::Turkish)) texts.push_back(row);
  }
  for (std::wstring_view row : kTaskRowsDesign) texts.push_back(row);
  for (const BilingualMessage& m : AllMessages()) {
    texts.push_back(m.turkish.text);
    texts.push_back(m.turkish.caption);
  }
  texts.push_back(kChooseLanguagePrompt.text);
  texts.push_back(kChooseLanguagePrompt.caption);
  for (std::wstring_view name : kLanguageNames) texts.push_back(name);
  texts.push_back(kSoundFileFilter);
  return texts;
}

std::vector<std::wstring_view> EnglishTexts() {
  std::vector<std::wstring_view> texts;
  for (const NamedRow& r : AllWindowRows()) {
    if (r.row->english) texts.push_back(*r.row->english);
  }
  for (bool nt : {true, false}) {
    for (std::wstring_view row : TaskRows(nt, Language::English)) texts.push_back(row);
  }
  for (const BilingualMessage& m : AllMessages()) {
    texts.push_back(m.english.text);
    texts.push_back(m.english.caption);
  }
  return texts;
}

std::size_t LeadingBlanks(std::wstring_view text) {
  return std::min(text.find_first_not_of(L' '), text.size());
}

// The texts are stored as code page 1254. Printable ASCII and these letters are all that
// Turkish needs; a decomposed letter (s followed by a combining cedilla) or a look-alike from
// another alphabet has no place there.
bool FitsCodePage1254(std::wstring_view text) {
  constexpr std::wstring_view kTurkishLetters = L"çÇğĞıİöÖşŞüÜ";
  return std::all_of(text.begin(), text.end(), [&](wchar_t c) {
    return (c >= 0x20 && c < 0x7F) || kTurkishLetters.find(c) != std::wstring_view::npos;
  });
}

bool IsAscii(std::wstring_view text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x20 && c < 0x7F; });
}

TEST(InterfaceTexts, AboutButtonKeepsItsLeadingBlanks) {
  const TextRow& about = kOptionsWindow.JvNavPanelButton2Caption;
  struct Case {
    const char* what;
    Text text;
    std::size_t blanks;
    std::wstring_view word;
  };
  const Case cases[] = {
      {"design", about.design, 19, L"ABOUT"},
      {"Turkish", about.turkish, 17, L"HAKKINDA"},
      {"English", about.english, 19, L"ABOUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.text);
    EXPECT_EQ(LeadingBlanks(*c.text), c.blanks);
    EXPECT_EQ(c.text->substr(c.blanks), c.word);
  }
}

TEST(InterfaceTexts, ChooserHeaderHasTwoBlanksEachSideOfTheSlash) {
  const std::wstring_view header = *kChooserWindow.JvNavPanelHeader1Caption.design;
  const std::size_t slash = header.find(L'/');
  ASSERT_NE(slash, std::wstring_view::npos);
  ASSERT_GE(slash, 3u);
  ASSERT_LE(slash + 3, header.size() - 1);
  EXPECT_EQ(header.substr(slash - 2, 5), L"  /  "sv);
  EXPECT_NE(header[slash - 3], L' ');
  EXPECT_NE(header[slash + 3], L' ');
}

TEST(InterfaceTexts, NearlyEqualTextsThatDifferOnPurpose) {
  // Pairs that look alike and are easily "corrected" into each other.
  struct Case {
    const char* what;
    std::wstring_view first, second;
    std::wstring_view expectedFirst, expectedSecond;
  };
  const Case cases[] = {
      {"lock: design row vs NT row", kTaskRowsDesign[4], kTaskRowsNtTr[4], L"Oturumu Kilitle",
       L"Oturumu Kitle"},
      {"log off: design row vs NT row", kTaskRowsDesign[5], kTaskRowsNtTr[5], L"Oturumu Kapat",
       L"Oturumu kapat"},
      {"log off: 9x row vs menu item", kTaskRows9xTr[3], *kTrayMenu.OturumuKapat2.turkish,
       L"Oturumu kapat", L"Oturumu Kapat"},
      {"lock: design row vs menu item", kTaskRowsDesign[4], *kTrayMenu.OturumuKitle1.design,
       L"Oturumu Kilitle", L"Oturumu Kitle"},
      {"reminder header: design vs Turkish", *kReminderWindow.JvNavPanelHeader1Caption.design,
       *kReminderWindow.JvNavPanelHeader1Caption.turkish, L"Hatırlatcı", L"Hatırlatıcı"},
      {"language label: design vs Turkish", *kOptionsWindow.cxLabel1Caption.design,
       *kOptionsWindow.cxLabel1Caption.turkish, L"Program dili", L"Program Dili"},
      {"note label: design vs Turkish", *kOptionsWindow.cxLabel2Caption.design,
       *kOptionsWindow.cxLabel2Caption.turkish, L"Hatırlatma Notu", L"Hatırlatıcı Not"},
      {"note label vs note hint", *kOptionsWindow.cxLabel2Caption.turkish,
       *kOptionsWindow.cxMemo1Hint.turkish, L"Hatırlatıcı Not", L"Hatırlatıcı not"},
      {"start hint: design vs Turkish", *kMainWindow.cxButton1Hint.design,
       *kMainWindow.cxButton1Hint.turkish, L"Başlatır olayı", L"Sayacı başlat"},
      {"log off: English row vs English menu item", kTaskRowsNtEn[5],
       *kTrayMenu.OturumuKapat1.english, L"Log OFF", L"LogOff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.first, c.expectedFirst);
    EXPECT_EQ(c.second, c.expectedSecond);
  }
}

TEST(InterfaceTexts, EveryTextFitsTheTurkishCodePage) {
  for (std::wstring_view text : TurkishTexts()) {
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(FitsCodePage1254(text)) << std::wstring(text);
  }
  for (std::wstring_view text : EnglishTexts()) {
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(IsAscii(text)) << std::wstring(text);
  }
}

TEST(InterfaceTexts, TurkishLettersAreTheTurkishOnes) {
  // A dotless/dotted i or a capital İ typed as I is invisible to the code page check.
  struct Case {
    const char* what;
    std::wstring_view text;
    std::wstring_view expected;
  };
  const Case cases[] = {
      {"task submenu", *kTrayMenu.lemler1.turkish, L"\u0130\u015flemler"},
      {"abort", kAbortTr, L"\u0130ptal"},
      {"chooser's Turkish button", *kChooserWindow.s1Caption.design, L"T\u00dcRK\u00c7E"},
      {"hibernate row", kTaskRowsNtTr[3], L"Haz\u0131rda Beklet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(InterfaceTexts, LanguagesSetTheSamePropertiesAndNeverTheSameText) {
  for (const NamedRow& r : AllWindowRows()) {
    SCOPED_TRACE(Where(r));
    // A property that one language sets and the other leaves alone would keep the previous
    // language's text after a switch; in particular no Turkish hint may be missing.
    EXPECT_EQ(r.row->turkish.has_value(), r.row->english.has_value());
    if (r.row->turkish && r.row->english) {
      EXPECT_NE(*r.row->turkish, *r.row->english);
    }
  }
  for (bool nt : {true, false}) {
    const auto tr = TaskRows(nt, Language::Turkish);
    const auto en = TaskRows(nt, Language::English);
    ASSERT_EQ(tr.size(), en.size());
    for (std::size_t i = 0; i < tr.size(); ++i) EXPECT_NE(tr[i], en[i]) << "row " << i;
  }
  for (const BilingualMessage& m : AllMessages()) {
    EXPECT_NE(std::wstring_view(m.turkish.text), std::wstring_view(m.english.text));
  }
}

TEST(InterfaceTexts, TextsThatNoProcedureChangesAreNotSet) {
  struct Case {
    const char* what;
    const TextRow& row;
    bool hasDesign;
  };
  const Case cases[] = {
      {"title header", kMainWindow.JvNavPanelHeader4Caption, true},
      {"minimise button caption", kMainWindow.cxButton3Caption, true},
      {"main close button caption", kMainWindow.cxButton4Caption, true},
      {"tray show/hide item", kTrayMenu.Nightfold1, true},
      {"tray separators", kTrayMenu.separator, true},
      {"options version label", kOptionsWindow.Label1Caption, true},
      {"options close button", kOptionsWindow.cxButton4Caption, true},
      {"sound file field hint", kOptionsWindow.cxTextEdit1Hint, false},
      {"reminder version label", kReminderWindow.Label1Caption, true},
      {"reminder close button", kReminderWindow.cxButton4Caption, true},
      {"about version label", kAboutWindow.Label1Caption, true},
      {"about close button", kAboutWindow.cxButton4Caption, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.row.design.has_value(), c.hasDesign);
    EXPECT_FALSE(c.row.turkish);
    EXPECT_FALSE(c.row.english);
  }
  for (const TextRow* row : kChooserWindow.Rows()) {
    SCOPED_TRACE(std::string(row->control));
    EXPECT_TRUE(row->design);
    EXPECT_FALSE(row->turkish);
    EXPECT_FALSE(row->english);
  }
}

TEST(InterfaceTexts, OnlyTheStartButtonHasADesignHint) {
  for (const NamedRow& r : AllWindowRows()) {
    if (r.row->property != Property::Hint && r.row->property != Property::HintPrefix) continue;
    SCOPED_TRACE(Where(r));
    const bool isStartButton = r.row == &kMainWindow.cxButton1Hint;
    EXPECT_EQ(r.row->design.has_value(), isStartButton);
  }
  EXPECT_FALSE(kMainWindow.cxButton1ArmedCaption.design);
}

// The items the two families' submenus share read alike in each language (the design text is
// also the Turkish one).
TEST(InterfaceTexts, TheTwoTaskSubmenusCarryTheSameTexts) {
  struct Case {
    const char* what;
    const TextRow& nt;
    const TextRow& nine;
    std::wstring_view turkish;
    std::wstring_view english;
  };
  const Case cases[] = {
      {"submenu", kTrayMenu.lemler1, kTrayMenu.lemler2, L"İşlemler", L"Start Task"},
      {"shut down", kTrayMenu.BilgisayarKapat1, kTrayMenu.BilgisayarKapat2, L"Bilgisayarı Kapat",
       L"Shutdown PC"},
      {"restart", kTrayMenu.YenidenBalat1, kTrayMenu.YenidenBalat2, L"Yeniden Başlat",
       L"Restart PC"},
      {"stand-by", kTrayMenu.AskyaAl2, kTrayMenu.AskyaAl1, L"Askıya Al", L"Standby"},
      {"log off", kTrayMenu.OturumuKapat1, kTrayMenu.OturumuKapat2, L"Oturumu Kapat", L"LogOff"},
  };
  for (const Case& c : cases) {
    for (const TextRow* row : {&c.nt, &c.nine}) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::string(row->control));
      EXPECT_EQ(row->design, c.turkish);
      EXPECT_EQ(row->turkish, c.turkish);
      EXPECT_EQ(row->english, c.english);
    }
  }
}

TEST(InterfaceTexts, TaskRowsPerFamilyKeepTheirIndexMeaning) {
  EXPECT_EQ(TaskRows(true, Language::Turkish).size(), 7u);
  EXPECT_EQ(TaskRows(true, Language::English).size(), 7u);
  EXPECT_EQ(TaskRows(false, Language::Turkish).size(), 5u);
  EXPECT_EQ(TaskRows(false, Language::English).size(), 5u);
  EXPECT_EQ(kTaskRowsDesign.size(), 7u);

  // The alarm dispatch reads only the index: on 9x the rows are the NT ones without
  // hibernation (3) and lock (4), in the same order, so 9x index 3 is log off.
  for (Language language : {Language::Turkish, Language::English}) {
    const auto nt = TaskRows(true, language);
    std::vector<std::size_t> ntIndexOf9xRow;
    for (std::wstring_view row : TaskRows(false, language)) {
      ntIndexOf9xRow.push_back(std::find(nt.begin(), nt.end(), row) - nt.begin());
    }
    EXPECT_EQ(ntIndexOf9xRow, (std::vector<std::size_t>{0, 1, 2, 5, 6}));
  }

  // The design rows are the Turkish NT rows except for lock and log off.
  std::vector<std::size_t> differing;
  for (std::size_t i = 0; i < kTaskRowsDesign.size(); ++i) {
    if (kTaskRowsDesign[i] != kTaskRowsNtTr[i]) differing.push_back(i);
  }
  EXPECT_EQ(differing, (std::vector<std::size_t>{4, 5}));
}

TEST(InterfaceTexts, LinkHintsAreTheFixedTextFollowedByTheAddress) {
  struct Case {
    const char* what;
    Text prefix;
    std::wstring_view address;
    std::wstring_view expected;
  };
  const Case cases[] = {
      {"web, Turkish", kAboutWindow.Image2Hint.turkish, L"https://example.org",
       L"Sayfayı aç : https://example.org"},
      {"web, English", kAboutWindow.Image2Hint.english, L"https://example.org",
       L"Open URL : https://example.org"},
      {"mail, Turkish", kAboutWindow.Image3Hint.turkish, L"me@example.org",
       L"Mail yolla : me@example.org"},
      {"mail, English", kAboutWindow.Image3Hint.english, L"me@example.org",
       L"Mail to : me@example.org"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.prefix);
    EXPECT_EQ(LinkHint(*c.prefix, c.address), c.expected);
  }
}

TEST(InterfaceTexts, MessageCaptionsAndLanguageChoice) {
  // Every confirmation of the tray commands is titled with the product name, except the
  // Turkish one for stand-by on 9x.
  for (const BilingualMessage* m :
       {&kShutdownConfirmation, &kRestartConfirmation, &kLogOffConfirmation,
        &kStandbyConfirmation9x, &kNotSupported}) {
    EXPECT_EQ(std::wstring_view(m->english.caption), L"Nightfold"sv);
    const bool ownCaption = m == &kStandbyConfirmation9x;
    EXPECT_EQ(std::wstring_view(m->turkish.caption) == L"Nightfold"sv, !ownCaption);
  }
  EXPECT_EQ(std::wstring_view(kStandbyConfirmation9x.turkish.caption), L"Sistem Bekleme Konumu"sv);

  // In(language) picks by the language index's own values.
  EXPECT_EQ(static_cast<int>(Language::Turkish), 0);
  EXPECT_EQ(static_cast<int>(Language::English), 1);
  EXPECT_EQ(std::wstring_view(kExitConfirmation.In(Language::Turkish).text),
            L"Programı kapatırsanız işlem iptal olacak, emin misiniz?"sv);
  EXPECT_EQ(std::wstring_view(kExitConfirmation.In(Language::English).caption), L"Exit"sv);
  EXPECT_EQ(kMainWindow.cxButton1ArmedCaption.In(Language::Turkish), L"İptal"sv);
  EXPECT_EQ(kMainWindow.cxButton1ArmedCaption.In(Language::English), L"Abort"sv);
}

}  // namespace
}  // namespace nf::texts
