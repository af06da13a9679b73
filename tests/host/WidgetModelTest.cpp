#include <gtest/gtest.h>

#include <memory>

#include "fake/FakePlatform.h"
#include "fake/HandleOnlyPeer.h"
#include "fake/ScriptedModalPeer.h"
#include "platform/Error.h"
#include "widgets/Application.h"
#include "widgets/Button.h"
#include "widgets/ComboBox.h"
#include "widgets/Form.h"
#include "widgets/TextControls.h"
#include "widgets/TimeEdit.h"

namespace nf::test {
namespace {

using namespace widgets;

// The size is part of the type, so the constructor needs nothing but the application and
// CreateForm can build the form from the pointer variable alone. The name comes from the width
// only, for example "F244", so two forms of equal width would share a name.
template <int W, int H>
struct SizedForm : Form {
  explicit SizedForm(widgets::Application& app)
      : Form(app, Args{.name = "F" + std::to_string(W), .width = W, .height = H}) {}
};

class Widgets : public ::testing::Test {
 protected:
  // The order matters: the tests rely on mainForm, created first, being the application's main
  // form.
  Widgets() {
    app.CreateForm(mainForm);
    app.CreateForm(otherForm);
  }
  // Must stay above app: members are constructed in order of declaration, so the platform exists
  // when app receives it, and it is destroyed after app.
  FakePlatform platform;
  widgets::Application app{platform};
  SizedForm<244, 429>* mainForm = nullptr;
  SizedForm<330, 300>* otherForm = nullptr;
  // Stays null until a test creates it; the constructor fills only the other two.
  SizedForm<455, 134>* thirdForm = nullptr;
  Form& main() { return *mainForm; }
  Form& other() { return *otherForm; }
};

TEST_F(Widgets, ComboBoxNotifiesOnlyRealIndexChanges) {
  ComboBox& list = main().Add<ComboBox>("list", ComboBox::Args{.items = {L"a", L"b", L"c"}});
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  struct Step {
    int write;
    int expectedIndex;
    int expectedChanges;
  };
  const Step steps[] = {
      {.write = 0, .expectedIndex = 0, .expectedChanges = 1},
      {.write = 0, .expectedIndex = 0, .expectedChanges = 1},  // same index: nothing
      {.write = 2, .expectedIndex = 2, .expectedChanges = 2},
      {.write = 3, .expectedIndex = 2, .expectedChanges = 2},  // out of range: refused
      {.write = -2, .expectedIndex = 2, .expectedChanges = 2},
      {.write = -1, .expectedIndex = -1, .expectedChanges = 3},
      {.write = 1, .expectedIndex = 1, .expectedChanges = 4},
      {.write = 1, .expectedIndex = 1, .expectedChanges = 4},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i << ": index " << s.write << " from code");
    list.SetItemIndex(s.write);
    EXPECT_EQ(list.ItemIndex(), s.expectedIndex);
    EXPECT_EQ(changes, s.expectedChanges);
  }
  list.UserSelect(1);  // the user picks the row already selected
  EXPECT_EQ(changes, 4);
  list.UserSelect(0);
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(list.Caption(), L"a");
}

TEST_F(Widgets, ComboBoxRowsReplacedInPlaceKeepTheSelection) {
  ComboBox& list = main().Add<ComboBox>("list", ComboBox::Args{.items = {L"a", L"b"}});
  list.SetItemIndex(1);
  // Replacing the selected row's text leaves the index alone, but the caption must follow the new
  // text.
  list.SetItem(1, L"B");
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(list.Caption(), L"B");
  list.Clear();
  EXPECT_EQ(list.ItemIndex(), -1);
}

// A value set from code keeps its seconds; a value the user enters has none, and is taken
// only when the field loses the focus after a change.
TEST_F(Widgets, TimeEditValueRules) {
  TimeEdit& time = main().Add<TimeEdit>("time", TimeEdit::Args{});
  Button& button = main().Add<Button>("button", Button::Args{});
  // The steps share one field and run in order, so each begins with the value, text and focus left
  // by the one before. Moving or removing a step changes what the later ones test.
  struct Step {
    const char* what;
    std::function<void()> act;
    Millis expectedValue;
    const wchar_t* expectedText;
  };
  const Step steps[] = {
      {"code sets", [&] { time.SetValue(MakeTime(10, 15, 37, 600)); }, MakeTime(10, 15, 37, 600),
       L"10:15"},
      {"focus in and out without change",
       [&] {
         // The text shows only 10:15, so reading it back on leaving would lose the 37.6 seconds.
         // They survive because nothing was edited. The button is there to give the focus
         // somewhere to go.
         time.SetFocus();
         button.SetFocus();
       },
       MakeTime(10, 15, 37, 600), L"10:15"},
      // Whoever reads the field while the user types gets the time shown.
      {"typing",
       [&] {
         // The focus stays in the field here, so this checks the value before the edit has been
         // taken; the next step moves the focus away.
         time.SetFocus();
         time.UserEdited(L"23:30");
       },
       MakeTime(23, 30), L"23:30"},
      {"focus leaves", [&] { button.SetFocus(); }, MakeTime(23, 30), L"23:30"},
      {"typing the same hour and minute again drops seconds",
       [&] {
         // The text ends as it began, but it passed through 08:15, and that counts as a change.
         // The value is therefore taken from the text, giving 08:05:00 instead of 08:05:09.
         time.SetValue(MakeTime(8, 5, 9));
         time.SetFocus();
         time.UserEdited(L"08:15");
         time.UserEdited(L"08:05");
         button.SetFocus();
       },
       MakeTime(8, 5), L"08:05"},
      {"garbage is refused",
       [&] {
         // 25:99 is no time of day, so on leaving both the value and the text go back to 08:05
         // from the step before.
         time.SetFocus();
         time.UserEdited(L"25:99");
         button.SetFocus();
       },
       MakeTime(8, 5), L"08:05"},
      {"bare digits",
       [&] {
         // Without a colon the last two digits are the minutes: 930 is read as 9 and 30 and shown
         // as 09:30.
         time.SetFocus();
         time.UserEdited(L"930");
         button.SetFocus();
       },
       MakeTime(9, 30), L"09:30"},
      {"spin minute up drops seconds",
       [&] {
         // One minute after 23:59:30 wraps past midnight, and without the dropped seconds it would
         // be 00:00:30. The second argument of UserSpin picks the part: false moves the minute,
         // true the hour.
         time.SetValue(MakeTime(23, 59, 30));
         time.UserSpin(1, false);
       },
       MakeTime(0, 0), L"00:00"},
      {"spin hour down wraps", [&] { time.UserSpin(-1, true); }, MakeTime(23, 0), L"23:00"},
      {"spin takes typed text first",
       [&] {
         // The value before this step is 23:00. Spinning from it would give 23:01; taking the
         // typed 12:10 first gives 12:11.
         time.SetFocus();
         time.UserEdited(L"12:10");
         time.UserSpin(1, false);
       },
       MakeTime(12, 11), L"12:11"},
      {"code value drops typing",
       [&] {
         // The field still has the focus from the step before. SetValue must discard the pending
         // 01:01, or the focus change below would put it back over 05:00:01.
         time.UserEdited(L"01:01");
         time.SetValue(MakeTime(5, 0, 1));
         button.SetFocus();
       },
       MakeTime(5, 0, 1), L"05:00"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(time.Value(), s.expectedValue);
    EXPECT_EQ(Narrow(time.Caption()), Narrow(s.expectedText));
  }
}

TEST_F(Widgets, UserClickMovesFocusFirstCodeClickDoesNot) {
  TimeEdit& time = main().Add<TimeEdit>("time", TimeEdit::Args{});
  Button& button = main().Add<Button>("button", Button::Args{});
  // No time of day is negative, so -1 means that the handler has not run.
  Millis seen = -1;
  button.OnClick = [&] { seen = time.Value(); };
  time.SetFocus();
  time.UserEdited(L"07:45");
  // Click runs the handler without touching the focus, so the edit is still pending when the
  // handler reads the value.
  button.Click();
  EXPECT_EQ(seen, MakeTime(7, 45));  // still typing: the code click reads the time shown
  EXPECT_EQ(main().FocusedControl(), &time);
  button.UserClick();
  EXPECT_EQ(seen, MakeTime(7, 45));
  EXPECT_EQ(main().FocusedControl(), &button);

  // With seen back at -1, a disabled button's handler would give itself away by overwriting it.
  button.SetEnabled(false);
  seen = -1;
  button.UserClick();
  EXPECT_EQ(seen, -1);
}

TEST_F(Widgets, AButtonThatTakesNoFocusLeavesItWhereItWas) {
  TimeEdit& time = main().Add<TimeEdit>("time", TimeEdit::Args{});
  Button& painted = main().Add<Button>("painted", Button::Args{.takesFocus = false});
  int clicks = 0;
  painted.OnClick = [&] { ++clicks; };
  // Gives the focus a known holder, so that a click which wrongly took it would show.
  time.SetFocus();
  painted.UserClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(main().FocusedControl(), &time);
}

TEST_F(Widgets, TextEditCutsTextBeyondItsLimitAtACharacterBoundary) {
  TextEdit& limited = main().Add<TextEdit>("limited", TextEdit::Args{.maxLength = 5});
  TextEdit& free = main().Add<TextEdit>("free", TextEdit::Args{});
  struct Case {
    std::wstring given, held;
  };
  // A pair of surrogates stands for one character that needs two units.
  const std::wstring pair{wchar_t(0xD83D), wchar_t(0xDE00)};
  const Case cases[] = {
      {L"abcde", L"abcde"},
      {L"abcdef", L"abcde"},
      {L"abcd" + pair, L"abcd"},
      {L"abc" + pair + L"x", L"abc" + pair},
      {L"", L""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "case " << i << ": " << c.given.size() << " units given");
    limited.SetText(c.given);
    EXPECT_EQ(Narrow(limited.Text()), Narrow(c.held)) << "from code";
    limited.UserEdited(c.given);
    EXPECT_EQ(Narrow(limited.Text()), Narrow(c.held)) << "from the field";
  }
  const std::wstring longText(100000, L'7');
  free.SetText(longText);
  EXPECT_EQ(free.Text().size(), longText.size());
}

// The main window's show handler fails (the language chooser, say): the error is shown and
// the program still has its window; the handler does not run again.
TEST_F(Widgets, AFailingFirstShowOfTheMainFormStillShowsIt) {
  app.SetTitle(L"Nightfold");
  int shows = 0;
  // Counts before it throws, so a second run would be seen even though each run fails.
  main().OnShow = [&] {
    ++shows;
    throw Error(L"Cannot open the language chooser");
  };
  // Notes the form's visibility at each Visible notification. The expected list of a single true
  // thus also rules out a hide and second show around the error.
  struct Recorder : HandleOnlyPeer {
    using HandleOnlyPeer::HandleOnlyPeer;
    void Changed(FormProp what) override {
      if (what == FormProp::Visible) visibleChanges.push_back(form->Visible());
    }
    Form* form = nullptr;
    std::vector<bool> visibleChanges;
  } peer(0x1100);
  // Changed dereferences form, so it is set before the peer is attached and can be notified.
  peer.form = &main();
  main().AttachPeer(&peer);
  app.Run();
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(main().Visible());
  EXPECT_EQ(peer.visibleChanges, std::vector<bool>{true});
  // An ASSERT, because the next check indexes the first entry and must not run on an empty list.
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(Narrow(platform.messageBoxes[0].text), "Cannot open the language chooser.");
  // The peer is a local and the form belongs to the fixture's application, which is destroyed
  // later, so the form must let go of the pointer first.
  main().AttachPeer(nullptr);
}

TEST_F(Widgets, FirstShowCentresOverTheMainFormLaterShowsKeepThePlace) {
  main().MoveTo(101, 50);
  // The left becomes 101 - 43 = 58, and the top 50 + (429 - 300) / 2 = 50 + 64 = 114.
  other().Show();
  // (244 - 330) / 2 truncates towards zero: -43.
  EXPECT_EQ(other().Bounds(), (Rect{58, 114, 330, 300}));
  other().Hide();
  // The form is moved while hidden, and the main form then moves too, so centring again would give
  // a different place from 400, 300.
  other().UserMoved(400, 300);
  main().MoveTo(0, 0);
  other().Show();
  EXPECT_EQ(other().Bounds(), (Rect{400, 300, 330, 300}));
}

// On a scaled display the windows' outer sizes are the scaled ones; the model keeps its 96-DPI
// size and the window's place is in the screen's pixels.
TEST_F(Widgets, FirstShowCentresWithTheSizesTheWindowsHaveOnTheirDisplays) {
  struct Case {
    int mainDpi, otherDpi;
    // The place is worked out from scaled sizes, the size stays unscaled. At 144 DPI the main form
    // is 366 x 644 (643.5 rounded up) and the other 495 x 450, so the left is 300 - 64 = 236 and
    // the top 200 + 97 = 297, yet the width and height remain 330 and 300.
    Rect expected;
  };
  // main 244 x 429 at (300, 200); other 330 x 300.
  const Case cases[] = {
      {144, 144, Rect{300 + (366 - 495) / 2, 200 + (644 - 450) / 2, 330, 300}},
      {192, 192, Rect{300 + (488 - 660) / 2, 200 + (858 - 600) / 2, 330, 300}},
      // A main window at 96 DPI and the other on a 150 % display (not yet moved there).
      {96, 144, Rect{300 + (244 - 495) / 2, 200 + (429 - 450) / 2, 330, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mainDpi << "/" << c.otherDpi);
    // A new application for each case makes each Show a first show; a form shown before would keep
    // its place.
    widgets::Application scaled{platform};
    SizedForm<244, 429>* mainOne = nullptr;
    SizedForm<330, 300>* otherOne = nullptr;
    scaled.CreateForm(mainOne);
    scaled.CreateForm(otherOne);
    HandleOnlyPeer mainPeer(0x1100, c.mainDpi), otherPeer(0x1200, c.otherDpi);
    mainOne->AttachPeer(&mainPeer);
    otherOne->AttachPeer(&otherPeer);
    mainOne->MoveTo(300, 200);
    otherOne->Show();
    EXPECT_EQ(otherOne->Bounds(), c.expected);
    // Same corner as Bounds, but with the size in screen pixels: 330 x 300 at 144 DPI is 495 x
    // 450.
    EXPECT_EQ(otherOne->ScreenBounds(), (Rect{c.expected.left, c.expected.top,
                                              c.otherDpi * 330 / 96, c.otherDpi * 300 / 96}));
    otherOne->Hide();
  }
}

TEST_F(Widgets, CentringClampsAtZero) {
  main().MoveTo(10, -100);
  other().Show();
  EXPECT_EQ(other().Bounds().left, 0);  // 10 + (244 - 330) / 2 = -33
  EXPECT_EQ(other().Bounds().top, 0);   // -100 + (429 - 300) / 2 = -36
}

TEST_F(Widgets, ModalShowOfAShownFormIsRefusedAndChangesNothing) {
  main().Show();
  int shows = 0;
  // Counts only changes from hidden to shown, so the second Show below leaves it at 1.
  other().OnShow = [&] { ++shows; };
  other().Show();
  EXPECT_EQ(shows, 1);
  other().Show();  // non-modal again: only brought to the front
  EXPECT_EQ(shows, 1);
  try {
    // The refusal has to come before any state changes: the checks after it expect the form still
    // visible and not modal, the main form enabled and OnShow not run again.
    other().ShowModal();
    FAIL() << "expected the modal show to be refused";
  } catch (const Error& e) {
    EXPECT_EQ(Narrow(e.message()), "Cannot make a visible window modal");
  }
  EXPECT_TRUE(other().Visible());
  EXPECT_FALSE(other().Modal());
  EXPECT_TRUE(main().Enabled());
  EXPECT_EQ(shows, 1);
}

TEST_F(Widgets, ModalShowDisablesTheOtherFormsUntilClosed) {
  main().Show();
  // Starts as true, so the test also fails if the script below does not run.
  bool mainEnabledDuring = true;
  // The script plays the user while ShowModal is running, which is the only time the disabled main
  // form can be observed. Its Close ends the modal show.
  ScriptedModalPeer user(other(), [&](Form& f) {
    mainEnabledDuring = main().Enabled();
    EXPECT_TRUE(f.Modal());
    f.Close();
  });
  other().ShowModal();
  EXPECT_FALSE(mainEnabledDuring);
  EXPECT_TRUE(main().Enabled());
  EXPECT_FALSE(other().Visible());
}

// Modal shows nest: each gives back only what it took away.
TEST_F(Widgets, NestedModalShowsEnableOnlyWhatEachDisabled) {
  app.CreateForm(thirdForm);
  main().Show();
  std::vector<bool> mainEnabled;
  // This script runs inside the other form's script, so its entry comes first in mainEnabled and
  // the entry made after the inner show has ended comes second.
  ScriptedModalPeer thirdUser(*thirdForm, [&](Form& f) {
    mainEnabled.push_back(main().Enabled());
    f.Close();
  });
  ScriptedModalPeer otherUser(other(), [&](Form& f) {
    thirdForm->ShowModal();
    // Still false: the inner show found the main form already disabled, so it was not the one to
    // enable it again. That is left to the outer show.
    mainEnabled.push_back(main().Enabled());
    f.Close();
  });
  other().ShowModal();
  EXPECT_EQ(mainEnabled, (std::vector<bool>{false, false}));
  EXPECT_TRUE(main().Enabled());

  // A form that its window says takes no input (a message box owns it) is left alone.
  struct Blocked : HandleOnlyPeer {
    using HandleOnlyPeer::HandleOnlyPeer;
    bool TakesInput() const override { return false; }
  } blocked(0x1100);
  main().AttachPeer(&blocked);
  // The third form's script is still attached and will add one new entry. It is true this time,
  // because the modal show leaves a form whose peer takes no input enabled.
  mainEnabled.clear();
  thirdForm->ShowModal();
  EXPECT_EQ(mainEnabled, std::vector<bool>{true});
  EXPECT_TRUE(main().Enabled());
  main().AttachPeer(nullptr);
}

TEST_F(Widgets, AnErrorInTheCloseHandlerAbandonsTheClose) {
  main().Show();
  main().OnClose = [] { throw Error(L"Unable to write to C:\\x.ini"); };
  // Guard catches what the handler throws and shows it, so the test goes on. The exception leaves
  // Close before the form is hidden or the application terminated.
  app.Guard([&] { main().Close(); });
  EXPECT_TRUE(main().Visible());
  EXPECT_FALSE(app.Terminated());
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text, L"Unable to write to C:\\x.ini.");
  EXPECT_EQ(platform.messageBoxes[0].type, win::kMbOk | win::kMbIconError);
}

TEST_F(Widgets, ErrorDisplayShowsAnyEscapingErrorAndCarriesOn) {
  app.SetTitle(L"Nightfold");
  struct Case {
    std::function<void()> handler;
    const wchar_t* expected;
  };
  // Covers the three kinds of thrown value: the program's own Error, a standard exception, and
  // something with no text, which gets a fixed message. A full stop is added only where the text
  // lacks one.
  const Case cases[] = {
      {[] { throw Error(L"Cannot make a visible window modal"); },
       L"Cannot make a visible window modal."},
      {[] { throw Error(L"Ends with a stop."); }, L"Ends with a stop."},
      {[] { throw std::runtime_error("plain"); }, L"plain."},
      {[] { throw 42; }, L"Unexpected error."},
  };
  for (const Case& c : cases) {
    platform.messageBoxes.clear();
    app.Guard(c.handler);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(Narrow(platform.messageBoxes[0].text), Narrow(c.expected));
    EXPECT_EQ(platform.messageBoxes[0].caption, L"Nightfold");
    EXPECT_EQ(platform.messageBoxes[0].type, 0x10u);
  }
}

// An error box opens over the window the user is in when that is a form of ours on the
// screen; a window that is not one (the notification icon's, after its menu) owns nothing.
TEST_F(Widgets, ErrorBoxIsOwnedByTheActiveWindowOrElseTheMainWindow) {
  HandleOnlyPeer mainPeer(0x1100);
  HandleOnlyPeer otherPeer(0x2200);
  main().AttachPeer(&mainPeer);
  other().AttachPeer(&otherPeer);
  main().Show();
  other().Show();
  // Each pair is the active window and the owner expected for it. 0x3300 belongs to no form and 0
  // means no active window, so both fall back to the main form's 0x1100.
  const WindowHandle cases[][2] = {
      {0x2200, 0x2200}, {0x1100, 0x1100}, {0x3300, 0x1100}, {0, 0x1100}};
  for (const auto& [active, owner] : cases) {
    platform.messageBoxes.clear();
    platform.activeWindow = active;
    app.Guard([] { throw Error(L"Unable to write to C:\\x.ini"); });
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].owner, owner) << "active window " << active;
  }
  main().AttachPeer(nullptr);
  other().AttachPeer(nullptr);
}

}  // namespace
}  // namespace nf::test
