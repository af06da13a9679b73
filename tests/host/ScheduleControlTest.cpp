#include <gtest/gtest.h>

#include "fake/AppFixture.h"

namespace nf::test {
namespace {

using widgets::TimeEdit;
using Schedule = AppFixture;

enum class Alarm { Off, On };
enum class Input { Locked, Open };  // whether a control takes the user's input

struct ArmedState {
  Alarm alarm;
  Input list;
  Input time;
  std::wstring caption;
  widgets::Color textColor;
  TimeEdit::ButtonTransparency transparency;
};

ArmedState StateOf(const ui::TForm1& f) {
  const auto input = [](bool enabled) { return enabled ? Input::Open : Input::Locked; };
  return {f.JvClock1.AlarmEnabled() ? Alarm::On : Alarm::Off,
          input(f.cxComboBox1.Enabled()),
          input(f.cxTimeEdit1.Enabled()),
          f.cxButton1.Caption(),
          f.cxTimeEdit1.TextColor(),
          f.cxTimeEdit1.GetButtonTransparency()};
}

void ExpectState(const ui::TForm1& f, const ArmedState& e) {
  const ArmedState s = StateOf(f);
  EXPECT_EQ(s.alarm == Alarm::On, e.alarm == Alarm::On) << "alarm enabled";
  EXPECT_EQ(s.list == Input::Open, e.list == Input::Open) << "task list enabled";
  EXPECT_EQ(s.time == Input::Open, e.time == Input::Open) << "time field enabled";
  EXPECT_EQ(Narrow(s.caption), Narrow(e.caption));
  EXPECT_EQ(s.textColor, e.textColor);
  EXPECT_EQ(s.transparency, e.transparency);
}

// Arming and disarming move every piece of state together; the caption follows its own
// exact-text rules in both directions.
TEST_F(Schedule, StartButtonArmsAndDisarmsByAlarmEnabledWithCaptionRules) {
  struct Case {
    const wchar_t* captionBefore;
    const wchar_t* armedCaption;
    const wchar_t* disarmedCaption;
  };
  const Case cases[] = {
      {L"Başlat", L"İptal", L"Başlat"},
      {L"Start", L"Abort", L"Start"},
      {L"başlat", L"Abort", L"Start"},  // anything but "Başlat" arms to "Abort"
      {L"", L"Abort", L"Start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.captionBefore));
    Destroy();
    Build();
    ShowMain();
    Form1->cxButton1.SetCaption(c.captionBefore);
    Form1->cxButton1.Click();
    ExpectState(*Form1, {Alarm::On, Input::Locked, Input::Locked, c.armedCaption,
                         widgets::colors::Red, TimeEdit::ButtonTransparency::Always});
    Form1->cxButton1.Click();
    ExpectState(*Form1, {Alarm::Off, Input::Open, Input::Open, c.disarmedCaption,
                         widgets::colors::HotLight, TimeEdit::ButtonTransparency::None});
  }
}

TEST_F(Schedule, DisarmingAnyCaptionButAbortGivesBaslat) {
  ShowMain();
  Form1->cxButton1.Click();
  Form1->cxButton1.SetCaption(L"Whatever");
  Form1->cxButton1.Click();
  EXPECT_EQ(Form1->cxButton1.Caption(), L"Başlat");
}

// The caption affects just the next text: "İptal" isn't "Başlat", so arming gives "Abort".
TEST_F(Schedule, TheClickDecidesByAlarmEnabledNotByTheCaption) {
  ShowMain();
  Form1->cxButton1.SetCaption(L"İptal");  // says armed, but the clock is off
  Form1->cxButton1.Click();
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
  EXPECT_EQ(Form1->cxButton1.Caption(), L"Abort");
}

TEST_F(Schedule, TextHasNoColourOfItsOwnBeforeTheFirstArming) {
  ShowMain();
  EXPECT_EQ(Form1->cxTimeEdit1.TextColor(), widgets::colors::Default);
}

TEST_F(Schedule, ArmingTakesTheTimeFieldValueWithSecondsAsTheAlarmTime) {
  Destroy();
  platform.SetTime(10, 15, 37, 600);
  Build();
  ShowMain();
  // The clock moves on after the field was filled at build time. The alarm takes the field's
  // 10:15:37.600, not the current 10:20.
  platform.SetTime(10, 20);
  Form1->cxButton1.Click();
  EXPECT_EQ(Form1->JvClock1.AlarmTime(), MakeTime(10, 15, 37, 600));
  // Already reached today: spent until tomorrow.
  EXPECT_FALSE(Form1->JvClock1.AlarmPending());
}

TEST_F(Schedule, TypedTimeIsTakenBeforeTheStartButtonReadsIt) {
  ShowMain();
  platform.SetTime(22, 0);
  // The typed text is taken as the click moves the focus from this field to the button, so the
  // field must hold the focus first.
  ASSERT_EQ(Form1->FocusedControl(), &Form1->cxTimeEdit1);
  Form1->cxTimeEdit1.UserEdited(L"23:30");
  Form1->cxButton1.UserClick();
  EXPECT_EQ(Form1->JvClock1.AlarmTime(), MakeTime(23, 30));
  EXPECT_TRUE(Form1->JvClock1.AlarmPending());
  EXPECT_EQ(Form1->FocusedControl(), &Form1->cxButton1);
}

TEST_F(Schedule, DisarmingKeepsTheAlarmTime) {
  ShowMain();
  Form1->cxTimeEdit1.SetValue(MakeTime(6, 45));
  Form1->cxButton1.Click();
  Form1->cxButton1.Click();
  EXPECT_EQ(Form1->JvClock1.AlarmTime(), MakeTime(6, 45));
}

TEST_F(Schedule, DisarmIfArmedClicksOnlyWhenTheTimeFieldIsDisabled) {
  ShowMain();
  int clicks = 0;
  auto original = Form1->cxButton1.OnClick;
  Form1->cxButton1.OnClick = [&] {
    ++clicks;
    original();
  };
  Form1->DisarmIfArmed();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());

  Form1->cxButton1.Click();
  Form1->DisarmIfArmed();
  EXPECT_EQ(clicks, 2);
  ExpectState(*Form1, {Alarm::Off, Input::Open, Input::Open, L"Başlat", widgets::colors::HotLight,
                       TimeEdit::ButtonTransparency::None});
}

// Click runs the handler without moving the focus, unlike UserClick.
TEST_F(Schedule, ClickFromCodeLeavesTheFocusWhereItIs) {
  ShowMain();
  Form1->cxButton1.Click();
  EXPECT_EQ(Form1->FocusedControl(), &Form1->cxTimeEdit1);
}

}  // namespace
}  // namespace nf::test
