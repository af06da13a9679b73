// The time field as a time editor: what typed keys, pastes and text from other programs make
// of it, and that the start button arms the time it shows.
#include <gtest/gtest.h>

#include <string>

#include "fake/AppFixture.h"
#include "lang/Texts.h"
#include "widgets/TimeEdit.h"

namespace nf::test {
namespace {

using widgets::TimeEdit;

class TimeEditor : public AppFixture {
 protected:
  TimeEdit& Field() { return Form1->cxTimeEdit1; }
  std::size_t Beeps() const { return platform.CallsOf({"MessageBeep"}).size(); }
  // Keys as the field gets them: '\b' is Backspace, '\x7f' Delete, anything else a typed
  // character. Only the first key is typed at `caret`; the rest follow where the field put
  // the caret, as when the user types on.
  void Type(const std::wstring& keys, int caret) {
    for (const wchar_t key : keys) {
      if (key == L'\b') {
        Field().UserBackspace();
      } else if (key == 0x7f) {
        Field().UserDeletes();
      } else {
        Field().UserTypes(key, caret);
      }
      caret = Field().Caret();
    }
  }
};

TEST_F(TimeEditor, TypedKeysMakeATimeWhereverTheCaretIs) {
  struct Case {
    const char* what;
    int caret;  // in "HH:MM" when the first key comes
    const wchar_t* keys;
    const wchar_t* shown;
    std::size_t beeps = 0;
  };
  // The field shows 13:57 before each case.
  // clang-format off
  const Case cases[] = {
      {.what = "four digits from the start", .caret = 0, .keys = L"1030", .shown = L"10:30"},
      {.what = "four digits after the hours", .caret = 2, .keys = L"1030", .shown = L"10:30"},
      {.what = "four digits from the minutes", .caret = 3, .keys = L"1030", .shown = L"10:30"},
      {.what = "four digits at the end", .caret = 5, .keys = L"1030", .shown = L"10:30"},
      {.what = "with the colon, from the start", .caret = 0, .keys = L"10:30", .shown = L"10:30"},
      {.what = "with the colon, from the minutes", .caret = 4, .keys = L"10:30", .shown = L"10:30"},
      {.what = "with the colon, at the end", .caret = 5, .keys = L"23:59", .shown = L"23:59"},
      {.what = "a dot serves as the colon", .caret = 0, .keys = L"7.15", .shown = L"07:15"},
      {.what = "one hour digit then the colon", .caret = 0, .keys = L"9:05", .shown = L"09:05"},
      {.what = "an hour digit above 2 is the hour", .caret = 1, .keys = L"930", .shown = L"09:30"},
      {.what = "3 is such a digit too", .caret = 0, .keys = L"35", .shown = L"03:05"},
      {.what = "two digits in the minutes change them only",
       .caret = 4, .keys = L"45", .shown = L"13:45"},
      {.what = "a colon first keeps the hours", .caret = 0, .keys = L":45", .shown = L"13:45"},
      {.what = "a minute digit above 5 is the minute",
       .caret = 0, .keys = L"106", .shown = L"10:06"},
      {.what = "one digit shows as that hour", .caret = 0, .keys = L"1", .shown = L"01:57"},
      {.what = "24 o'clock is refused at the 4",
       .caret = 0, .keys = L"24", .shown = L"02:57", .beeps = 1},
      {.what = "a letter is refused", .caret = 0, .keys = L"1a", .shown = L"01:57", .beeps = 1},
      {.what = "a blank is refused", .caret = 5, .keys = L" ", .shown = L"13:57", .beeps = 1},
      {.what = "a second colon is refused",
       .caret = 0, .keys = L"10::", .shown = L"10:57", .beeps = 1},
      {.what = "a third digit in the minutes reads them all from the hours",
       .caret = 3, .keys = L"453", .shown = L"04:53"},
      {.what = "a third digit in the minutes that makes no time",
       .caret = 3, .keys = L"255", .shown = L"13:25", .beeps = 1},
      {.what = "after a whole time the next four digits make the next",
       .caret = 0, .keys = L"10301130", .shown = L"11:30"},
      {.what = "Backspace takes back a key", .caret = 0, .keys = L"103\b5", .shown = L"10:05"},
      {.what = "Backspace with nothing typed is refused",
       .caret = 2, .keys = L"\b", .shown = L"13:57", .beeps = 1},
      {.what = "Delete is refused", .caret = 0, .keys = L"\x7f", .shown = L"13:57", .beeps = 1},
  };
  // clang-format on
  ShowMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field().SetValue(MakeTime(13, 57));
    Field().UserMovedCaret();
    const std::size_t before = Beeps();
    Type(c.keys, c.caret);
    EXPECT_EQ(Narrow(Field().Caption()), Narrow(c.shown));
    EXPECT_EQ(Beeps() - before, c.beeps);
  }
  // The refusal is the system's default beep.
  const auto beeps = platform.CallsOf({"MessageBeep"});
  ASSERT_FALSE(beeps.empty());
  EXPECT_EQ(beeps.back(), "MessageBeep(0x0)");
}

// The value rule: typed text is the value from the focus loss on, with 0 seconds; a field left
// without a change keeps the seconds it had.
TEST_F(TimeEditor, TypedTimeIsTakenWithoutSecondsWhenTheFocusLeaves) {
  ShowMain();
  ASSERT_EQ(Form1->FocusedControl(), &Field());
  Field().SetValue(MakeTime(8, 5, 9, 250));
  Type(L"0805", 0);  // the same time again, digit by digit: a change all the same
  Form1->cxButton1.SetFocus();
  EXPECT_EQ(Field().Value(), MakeTime(8, 5));

  Field().SetValue(MakeTime(8, 5, 9, 250));
  Field().SetFocus();
  Type(L"1", 0);       // "01:05" ...
  Field().UserUndo();  // ... and back to "08:05"
  Form1->cxButton1.SetFocus();
  EXPECT_EQ(Field().Value(), MakeTime(8, 5));

  Field().SetValue(MakeTime(8, 5, 9, 250));
  Field().SetFocus();
  Form1->cxButton1.SetFocus();
  EXPECT_EQ(Field().Value(), MakeTime(8, 5, 9, 250));
}

// A paste (or a drop) is a value: a whole time, by the same rule as text from another program,
// or nothing at all; never the keys it begins with.
TEST_F(TimeEditor, APasteIsTakenOnlyWhenItIsAWholeTime) {
  const Millis kBefore = MakeTime(13, 57, 21, 500);
  enum class Paste { Refused, Taken };  // a refusal beeps once, a time taken never
  constexpr auto Taken = Paste::Taken;
  struct Case {
    const char* what;
    const wchar_t* pasted;
    Paste paste = Paste::Refused;
    const wchar_t* shown = L"13:57";
    Millis value = kBefore;
  };
  // clang-format off
  const Case cases[] = {
      {.what = "two digits that begin a time", .pasted = L"99"},
      {.what = "one digit", .pasted = L"7"},
      {.what = "a time without its last digit", .pasted = L"12:3"},
      {.what = "a time", .pasted = L"12:30", .paste = Taken, .shown = L"12:30",
       .value = MakeTime(12, 30)},
      {.what = "one hour digit", .pasted = L"7:05", .paste = Taken, .shown = L"07:05",
       .value = MakeTime(7, 5)},
      {.what = "a dot for the colon", .pasted = L"7.05", .paste = Taken, .shown = L"07:05",
       .value = MakeTime(7, 5)},
      {.what = "blanks around", .pasted = L" 23:59 ", .paste = Taken, .shown = L"23:59",
       .value = MakeTime(23, 59)},
      {.what = "four digits with a line end", .pasted = L" 0930\r\n", .paste = Taken,
       .shown = L"09:30", .value = MakeTime(9, 30)},
      {.what = "three digits", .pasted = L"930", .paste = Taken, .shown = L"09:30",
       .value = MakeTime(9, 30)},
      {.what = "the time shown is entered without its seconds", .pasted = L"13:57",
       .paste = Taken, .value = MakeTime(13, 57)},
      {.what = "24 o'clock", .pasted = L"24:00"},
      {.what = "a time that is none", .pasted = L"25:00"},
      {.what = "nothing", .pasted = L""},
      {.what = "blanks only", .pasted = L" \t "},
      {.what = "a line break inside", .pasted = L"12\r\n30"},
      {.what = "two lines of times", .pasted = L"12:30\r\n13:45"},
      {.what = "a time with more after it", .pasted = L"10:30:15"},
      {.what = "words", .pasted = L"half past ten"},
  };
  // clang-format on
  ShowMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field().SetValue(kBefore);
    Field().UserMovedCaret();
    const std::size_t before = Beeps();
    EXPECT_EQ(Field().UserPastes(c.pasted), c.paste == Taken) << "taken";
    EXPECT_EQ(Narrow(Field().Caption()), Narrow(c.shown));
    EXPECT_EQ(Field().Value(), c.value);
    EXPECT_EQ(Beeps() - before, c.paste == Taken ? 0u : 1u) << "refusal beeps";
  }
  // The refusal is the editor's one refusal beep.
  const auto beeps = platform.CallsOf({"MessageBeep"});
  ASSERT_FALSE(beeps.empty());
  EXPECT_EQ(beeps.back(), "MessageBeep(0x0)");
}

TEST_F(TimeEditor, PasteUndoAndTheClipboardKeys) {
  ShowMain();
  // A paste taken ends what was being typed: the next key begins anew after it.
  Field().SetValue(MakeTime(13, 57));
  Field().UserMovedCaret();
  Type(L"2", 3);
  ASSERT_TRUE(Field().UserPastes(L"10:30"));
  EXPECT_EQ(Narrow(Field().Caption()), "10:30");
  EXPECT_EQ(Field().Caret(), 5);
  Type(L"1", Field().Caret());
  EXPECT_EQ(Narrow(Field().Caption()), "10:01");

  // A paste refused leaves the text and what was being typed as they were.
  Field().SetValue(MakeTime(13, 57));
  Field().UserMovedCaret();
  Type(L"2", 0);
  EXPECT_FALSE(Field().UserPastes(L"7"));
  EXPECT_EQ(Narrow(Field().Caption()), "02:57");
  Type(L"3", Field().Caret());
  EXPECT_EQ(Narrow(Field().Caption()), "23:57");

  // Undo after a paste brings the text before it back, a second undo the pasted time.
  Field().SetValue(MakeTime(13, 57));
  Type(L"2", 3);
  ASSERT_TRUE(Field().UserPastes(L"10:30"));
  Field().UserUndo();
  EXPECT_EQ(Narrow(Field().Caption()), "13:02");
  Field().UserUndo();
  EXPECT_EQ(Narrow(Field().Caption()), "10:30");

  // While armed the field takes no paste and stays silent: a disabled field gets no keys, so
  // such a paste comes from another program.
  Field().SetValue(MakeTime(13, 57));
  Form1->cxButton1.Click();
  const std::size_t beepsBefore = Beeps();
  EXPECT_FALSE(Field().UserPastes(L"15:00"));
  EXPECT_EQ(Narrow(Field().Caption()), "13:57");
  EXPECT_EQ(Beeps(), beepsBefore);
  Form1->cxButton1.Click();

  // Undo and undo again: the text before the last change, then back.
  Field().SetValue(MakeTime(13, 57));
  Type(L"1030", 0);
  Field().UserUndo();
  EXPECT_EQ(Narrow(Field().Caption()), "13:57");
  Field().UserUndo();
  EXPECT_EQ(Narrow(Field().Caption()), "10:30");
}

// Text from another program: a time is the value at once, so the start button arms exactly
// what the field shows; anything else never reaches the field.
TEST_F(TimeEditor, TextFromOutsideIsTakenOnlyWhenItIsATime) {
  // What the field holds before each case, and keeps when the text is refused.
  const Millis kBefore = MakeTime(13, 57, 21, 500);
  enum class Text { Refused, Taken };
  constexpr auto Taken = Text::Taken;
  struct Case {
    const char* what;
    std::wstring sent;
    Text text = Text::Refused;
    const wchar_t* shown = L"13:57";
    Millis value = kBefore;
  };
  // clang-format off
  const Case cases[] = {
      {.what = "a time", .sent = L"14:53", .text = Taken, .shown = L"14:53",
       .value = MakeTime(14, 53)},
      {.what = "three digits", .sent = L"930", .text = Taken, .shown = L"09:30",
       .value = MakeTime(9, 30)},
      {.what = "the time already shown keeps its seconds", .sent = L"13:57", .text = Taken},
      {.what = "no time", .sent = L"25:61"},
      {.what = "text", .sent = L"ten thirty"},
      {.what = "a hundred thousand digits", .sent = std::wstring(100000, L'7')},
      {.what = "empty", .sent = L""},
  };
  // clang-format on
  ShowMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field().SetValue(kBefore);
    EXPECT_EQ(Field().TextFromOutside(c.sent), c.text == Taken) << "taken";
    EXPECT_EQ(Narrow(Field().Caption()), Narrow(c.shown));
    EXPECT_EQ(Field().Value(), c.value);
  }
  EXPECT_EQ(Beeps(), 0u);  // no key was pressed

  // Start arms what the field shows, the focus never having left it.
  Field().SetValue(MakeTime(13, 57, 21, 500));
  ASSERT_TRUE(Field().TextFromOutside(L"14:53"));
  Form1->cxButton1.Click();
  EXPECT_EQ(Form1->JvClock1.AlarmTime(), MakeTime(14, 53));

  // While armed the field keeps the armed time, whatever is sent or typed.
  EXPECT_FALSE(Field().TextFromOutside(L"15:00"));
  Type(L"1600", 0);
  EXPECT_EQ(Narrow(Field().Caption()), "14:53");
  EXPECT_EQ(Form1->JvClock1.AlarmTime(), MakeTime(14, 53));
}

TEST_F(TimeEditor, AStartButtonClickFromCodeArmsTheTimeBeingTyped) {
  ShowMain();
  platform.SetTime(9, 0);
  Field().SetValue(MakeTime(13, 57, 21, 500));
  ASSERT_EQ(Form1->FocusedControl(), &Field());
  Type(L"2330", 0);
  Form1->cxButton1.Click();  // the focus stays in the field
  EXPECT_EQ(Form1->JvClock1.AlarmTime(), MakeTime(23, 30));
  EXPECT_EQ(Narrow(Field().Caption()), "23:30");
  EXPECT_EQ(Field().Value(), MakeTime(23, 30));
}

}  // namespace
}  // namespace nf::test
