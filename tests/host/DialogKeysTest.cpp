// The keys a dialog gives, where the models decide them: which button Enter presses from
// which control, where an arrow on a radio button goes, and that a dropped-down list acts only
// on the row the user settles on.
#include <gtest/gtest.h>

#include <string>

#include "fake/AppFixture.h"
#include "fake/HandleOnlyPeer.h"
#include "ui/AboutWindow.h"
#include "ui/LanguageChooser.h"
#include "ui/ReminderWindow.h"
#include "widgets/Button.h"

namespace nf::test {
namespace {

using Machine = FakePlatform::Machine;

class DialogKeys : public AppFixture {
 protected:
  void TearDown() override {
    Form1->AttachPeer(nullptr);
    AppFixture::TearDown();
  }
  // The NT family on `machine`, the main window shown in English, the first task selected.
  void Start(Machine machine) {
    Destroy();
    platform.platformId = win::kVerPlatformWin32Nt;
    platform.BeA(machine);
    Build();
    Form1->AttachPeer(&peer_);
    ShowMain();
    Form2->cxComboBox1.SetItemIndex(1);
    Form1->cxComboBox1.SetItemIndex(0);
    platform.messageBoxes.clear();
  }
  widgets::Form& FormNamed(const std::string& name) const {
    for (const auto& f : app->Forms())
      if (f->Name() == name) return *f;
    throw std::runtime_error("no form " + name);
  }

  HandleOnlyPeer peer_{0x1001};
};

// How a dropped-down list is closed in a step, if it is.
enum class Close { StaysOpen, Settle, Dismiss };

struct ListStep {
  int pass = -2;  // the row the user arrows onto; -2: none
  Close close = Close::StaysOpen;
  int index;     // the list's index after the step
  int warnings;  // "not supported" warnings so far
};

// On a machine without stand-by, arrowing through the open task list past "Standby" neither
// warns nor jumps back; only the row the list closes on is checked.
TEST_F(DialogKeys, AnOpenTaskListChecksOnlyTheRowItClosesOn) {
  struct Case {
    const char* name;
    std::vector<ListStep> steps;
  };
  const Case cases[] = {
      {"arrowed past stand-by, settled on lock",
       {{.pass = 1, .index = 0, .warnings = 0},
        {.pass = 2, .index = 0, .warnings = 0},
        {.pass = 3, .index = 0, .warnings = 0},
        {.pass = 4, .close = Close::Settle, .index = 4, .warnings = 0}}},
      {"settled on stand-by", {{.pass = 2, .close = Close::Settle, .index = 0, .warnings = 1}}},
      {"dismissed on stand-by",
       {{.pass = 1, .index = 0, .warnings = 0},
        {.pass = 2, .close = Close::Dismiss, .index = 0, .warnings = 0}}},
      {"dismissed after passing rows",
       {{.pass = 4, .index = 0, .warnings = 0},
        {.pass = 5, .close = Close::Dismiss, .index = 0, .warnings = 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Machine::NoSleepStates);
    widgets::ComboBox& list = Form1->cxComboBox1;
    list.UserDropDown();
    EXPECT_TRUE(list.DroppedDown());
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const ListStep& s = c.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i << ": row " << s.pass);
      if (s.pass != -2) list.UserSelect(s.pass);
      if (s.close == Close::Settle) list.UserCloseUp(widgets::ListClose::Settle);
      if (s.close == Close::Dismiss) list.UserCloseUp(widgets::ListClose::Dismiss);
      EXPECT_EQ(list.ItemIndex(), s.index);
      EXPECT_EQ(static_cast<int>(platform.messageBoxes.size()), s.warnings);
    }
    EXPECT_FALSE(list.DroppedDown());
  }
}

// A closed list acts on each change, as before: one arrow onto "Standby" warns and goes back.
TEST_F(DialogKeys, AClosedTaskListChecksEachRowAtOnce) {
  Start(Machine::NoSleepStates);
  Form1->cxComboBox1.UserSelect(2);
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 0);
  EXPECT_EQ(platform.messageBoxes.size(), 1u);
  // A close without an open list changes nothing.
  Form1->cxComboBox1.UserSelect(4);
  Form1->cxComboBox1.UserCloseUp(widgets::ListClose::Dismiss);
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 4);
}

// Arrowing in the open language list applies no language to the windows; the row it closes on
// does.
TEST_F(DialogKeys, AnOpenLanguageListAppliesOnlyTheLanguageItClosesOn) {
  Start(Machine::S3Only);
  widgets::ComboBox& list = Form2->cxComboBox1;
  const std::wstring english = Form1->cxButton1.Caption();
  list.UserDropDown();
  list.UserSelect(0);
  EXPECT_EQ(Form1->cxButton1.Caption(), english) << "applied while passing";
  list.UserCloseUp(widgets::ListClose::Dismiss);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(Form1->cxButton1.Caption(), english) << "applied though dismissed";
  list.UserDropDown();
  list.UserSelect(0);
  list.UserCloseUp(widgets::ListClose::Settle);
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(Form1->cxButton1.Caption(), L"Başlat");
}

struct EnterCase {
  const char* form;
  const char* focused;   // empty: no control, the form itself
  const char* presses;   // empty: Enter presses no button of the form
  bool dropped = false;  // the focused list is dropped down
};

// Enter presses the OK button of the options, reminder and language windows from every control
// but a button (which presses itself), the options note (whose filter refuses Enter) and a
// dropped-down list (which closes on its row). The main and about windows have no default
// button.
TEST_F(DialogKeys, EnterPressesTheDefaultButtonUnlessTheFocusedControlKeepsIt) {
  // clang-format off
  const EnterCase cases[] = {
      {.form = "Form2", .focused = "cxComboBox1", .presses = "cxButton3"},
      {.form = "Form2", .focused = "cxComboBox1", .presses = "", .dropped = true},
      {.form = "Form2", .focused = "cxTextEdit1", .presses = "cxButton3"},
      {.form = "Form2", .focused = "loop", .presses = "cxButton3"},
      {.form = "Form2", .focused = "", .presses = "cxButton3"},
      {.form = "Form2", .focused = "cxMemo1", .presses = ""},
      {.form = "Form2", .focused = "cxButton2", .presses = ""},
      {.form = "Form2", .focused = "cxButton4", .presses = ""},
      {.form = "Form3", .focused = "cxMemo1", .presses = "cxButton2"},
      {.form = "Form3", .focused = "cxButton4", .presses = ""},
      {.form = "Form4", .focused = "s1", .presses = "cxButton3"},
      {.form = "Form4", .focused = "s2", .presses = "cxButton3"},
      {.form = "Form4", .focused = "cxButton4", .presses = ""},
      {.form = "Form1", .focused = "cxComboBox1", .presses = ""},
      {.form = "Form1", .focused = "cxTimeEdit1", .presses = ""},
      {.form = "Form1", .focused = "", .presses = ""},
      {.form = "Form5", .focused = "Image3", .presses = ""},
  };
  // clang-format on
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.form << "." << c.focused << (c.dropped ? " dropped" : ""));
    const widgets::Form& form = FormNamed(c.form);
    widgets::Control* focused = *c.focused ? form.Find(c.focused) : nullptr;
    ASSERT_TRUE(!*c.focused || focused) << "no such control";
    auto* list = dynamic_cast<widgets::ComboBox*>(focused);
    if (c.dropped) list->UserDropDown();
    const widgets::Button* pressed = form.DefaultButtonFor(focused);
    EXPECT_EQ(pressed ? pressed->Name() : std::string(), c.presses);
    if (c.dropped) list->UserCloseUp(widgets::ListClose::Dismiss);
  }
}

// The default button, hidden or disabled, presses nothing.
TEST_F(DialogKeys, AnUnavailableDefaultButtonIsNotPressed) {
  Form3->cxButton2.SetEnabled(false);
  EXPECT_EQ(Form3->DefaultButtonFor(&Form3->cxMemo1), nullptr) << "disabled";
  Form3->cxButton2.SetEnabled(true);
  Form3->cxButton2.SetVisible(false);
  EXPECT_EQ(Form3->DefaultButtonFor(&Form3->cxMemo1), nullptr) << "hidden";
}

// The arrows on one of the chooser's two radio buttons go to the other, round either way;
// other controls are no group.
TEST_F(DialogKeys, ArrowsOnARadioButtonGoToTheOtherOfTheGroup) {
  struct Case {
    const char* from;
    int step;
    const char* to;  // empty: none
  };
  const Case cases[] = {
      {"s1", 1, "s2"},  {"s2", 1, "s1"},      {"s1", -1, "s2"},
      {"s2", -1, "s1"}, {"cxButton3", 1, ""}, {"cxButton4", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " step " << c.step);
    const widgets::Control* to = Form4->RadioNeighbour(*Form4->Find(c.from), c.step);
    EXPECT_EQ(to ? to->Name() : std::string(), c.to);
  }
  EXPECT_EQ(Form2->RadioNeighbour(Form2->loop, 1), nullptr) << "a check box";
  // A radio button that cannot take the focus is passed by: alone, the group has nowhere to go.
  Form4->s2.SetEnabled(false);
  EXPECT_EQ(Form4->RadioNeighbour(Form4->s1, 1), nullptr);
}

}  // namespace
}  // namespace nf::test
