// The language list answers two questions, which part while no language is chosen: the
// windows keep their design texts (readers hear the Turkish names) and the tray's commands ask
// nothing, while messages speak English unless Turkish is chosen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake/AppFixture.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"

namespace nf::test {
namespace {

using texts::Language;

enum class Asks { Nothing, InTurkish, InEnglish };

struct Case {
  const char* name;
  int index;  // the options window's language list
  std::optional<Language> windowTexts;
  Language messages;
  const wchar_t* notSupported;  // the warning for a task the system cannot carry out
  const wchar_t* optionsName;   // what a screen reader hears for the options window
  Asks shutdownCommand;         // the tray's shut-down command before it acts
};

const Case kCases[] = {
    {"none chosen", -1, std::nullopt, Language::English, L"Your system is not support this task.",
     L"Nightfold – Seçenekler", Asks::Nothing},
    {"Turkish", 0, Language::Turkish, Language::Turkish, L"Sisteminiz bu işlemi desteklemiyor.",
     L"Nightfold – Seçenekler", Asks::InTurkish},
    {"English", 1, Language::English, Language::English, L"Your system is not support this task.",
     L"Nightfold – Options", Asks::InEnglish},
};

class LanguageRules : public AppFixture {};

TEST_F(LanguageRules, WindowTextsAndMessagesPartWhileNoneIsChosen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Destroy();
    Build();
    Form2->cxComboBox1.SetItemIndex(c.index);
    EXPECT_EQ(ui::WindowTextLanguage(), c.windowTexts);
    EXPECT_EQ(ui::MessageLanguage(), c.messages);
    EXPECT_EQ(Form2->AccessibleName(), c.optionsName);

    platform.messageBoxes.clear();
    Form1->ShowNotSupported();
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, c.notSupported);

    platform.messageBoxes.clear();
    platform.messageBoxAnswers = {win::kIdNo};
    Form1->BilgisayarKapat1Click();
    switch (c.shutdownCommand) {
      case Asks::Nothing:
        EXPECT_TRUE(platform.messageBoxes.empty());
        break;
      case Asks::InTurkish:
        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        EXPECT_EQ(platform.messageBoxes[0].text,
                  L"Bilgisayarı kapatmak istediğinize emin misiniz?");
        break;
      case Asks::InEnglish:
        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        EXPECT_EQ(platform.messageBoxes[0].text, L"Windows will Shutdown, are you sure?");
        break;
    }
  }
}

// Before the options window exists nothing is chosen: the same answers as "none chosen".
TEST(LanguageRulesWithoutOptionsWindow, AnswerAsNoneChosen) {
  ASSERT_EQ(Form2, nullptr);
  EXPECT_EQ(ui::WindowTextLanguage(), std::nullopt);
  EXPECT_EQ(ui::MessageLanguage(), Language::English);
}

}  // namespace
}  // namespace nf::test
