// Values set from code reach no handler; user input reaches the model once.
#include "win/PeerFixture.h"

namespace nf::widgets::win32 {
namespace {

class ControlInputTest : public PeerTest {};

TEST_F(ControlInputTest, ValuesSetFromCodeSendNoNotification) {
  auto& timePeer = static_cast<TimeEditPeer&>(PeerOf(form->time));
  int comboChanges = 0;
  int timeChanges = 0;
  form->combo.OnChange = [&] { ++comboChanges; };
  form->time.OnChange = [&] { ++timeChanges; };
  const HWND combo = H(form->combo);
  const HWND button = H(form->start);
  const HWND timeBox = H(form->time);
  const HWND field = timePeer.Field();
  const HWND parent = H(*form);
  MessageLog log({{combo, "combo"},
                  {button, "button"},
                  {timeBox, "time"},
                  {field, "field"},
                  {parent, "form"}});

  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<Sent> expected = {};
    int comboChanges = 0;  // the model's own change events, raised for code changes too
    int timeChanges = 0;
  };
  const Millis kNewTime = MakeTime(7, 45, 30);
  // clang-format off
  const Case cases[] = {
      {.name = "new row from code", .act = [&] { form->combo.SetItemIndex(2); },
       .expected = {{combo, CB_SETCURSEL, 2}}, .comboChanges = 1},
      {.name = "same row from code", .act = [&] { form->combo.SetItemIndex(2); }},
      {.name = "peer told of an index it already shows",
       .act = [&] { PeerOf(form->combo).Changed(Prop::ItemIndex); }},
      {.name = "peer told of rows it already shows",
       .act = [&] { PeerOf(form->combo).Changed(Prop::Items); }},
      {.name = "new caption", .act = [&] { form->start.SetCaption(L"Go"); },
       .expected = {{button, WM_SETTEXT, 0}}},
      {.name = "peer told of the caption it already shows",
       .act = [&] { PeerOf(form->start).Changed(Prop::Caption); }},
      // The field's own EN_CHANGE comes, and is not taken for typing.
      {.name = "new time", .act = [&] { form->time.SetValue(kNewTime); },
       .expected = {{timeBox, WM_SETTEXT, 0}, {field, WM_SETTEXT, 0},
                    {timeBox, WM_COMMAND, EN_CHANGE}}, .timeChanges = 1},
      {.name = "same time", .act = [&] { form->time.SetValue(kNewTime); }},
      {.name = "peer told of the time it already shows",
       .act = [&] { PeerOf(form->time).Changed(Prop::Value); }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    comboChanges = 0;
    timeChanges = 0;
    log.Take();
    c.act();
    const std::vector<Sent> got = log.Take();
    EXPECT_EQ(c.expected, got) << "expected " << log.Describe(c.expected) << ", got "
                               << log.Describe(got);
    EXPECT_EQ(c.comboChanges, comboChanges) << "combo box change events";
    EXPECT_EQ(c.timeChanges, timeChanges) << "time field change events";
  }
  // Had the field's EN_CHANGE been taken for typing, a focus loss would drop the seconds.
  ShowForm();
  SetFocus(field);
  SetFocus(button);
  EXPECT_EQ(MakeTime(7, 45, 30), form->time.Value());
}

TEST_F(ControlInputTest, UserPickRaisesOneChange) {
  ShowForm();
  std::vector<int> seen;
  form->combo.OnChange = [&] { seen.push_back(form->combo.ItemIndex()); };
  const HWND combo = H(form->combo);

  // A pick as the list reports it to its parent.
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  SendMessageW(H(*form), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(std::vector<int>{1}, seen);
  EXPECT_EQ(L"Two", form->combo.Text());
  EXPECT_EQ(L"Two", form->combo.Caption());

  // The same notification again changes nothing.
  SendMessageW(H(*form), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(std::vector<int>{1}, seen);

  // The control's own keyboard handling: Down picks the next row.
  SetFocus(combo);
  SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ((std::vector<int>{1, 2}), seen);
  EXPECT_EQ(2, SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

TEST_F(ControlInputTest, TypedTimeIsTakenAtFocusLoss) {
  ShowForm();
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();
  struct Case {
    const char* typed;  // nullptr: focus in and out without typing
    Millis expected;
    const char* shown;  // while typing and after
    int changes;
  };
  const Millis before = MakeTime(10, 20, 30, 400);
  const Case cases[] = {
      {"23:30", MakeTime(23, 30), "23:30", 1},
      {"930", MakeTime(9, 30), "09:30", 1},
      {"25", MakeTime(2, 20), "02:20", 1},  // the 5 makes no hour: refused
      {nullptr, before, "10:20", 0},        // no change: the seconds stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(nothing typed)");
    form->time.SetValue(before);
    int changes = 0;
    form->time.OnChange = [&] { ++changes; };
    SetFocus(field);
    ASSERT_EQ(&form->time, form->FocusedControl());
    if (c.typed) {
      SendMessageW(field, EM_SETSEL, 0, -1);
      for (const char* p = c.typed; *p; ++p) SendMessageW(field, WM_CHAR, *p, 0);
      EXPECT_EQ(c.shown, Text(field));
      EXPECT_EQ(0, changes) << "typing alone changes nothing yet";
    }
    SetFocus(H(form->start));
    EXPECT_EQ(&form->start, form->FocusedControl());
    EXPECT_EQ(c.expected, form->time.Value());
    EXPECT_EQ(c.shown, Text(field));
    EXPECT_EQ(c.changes, changes);
  }
}

// A paste is a value, by each road the user has: the real clipboard's text becomes the time when
// it is a whole one, and otherwise nothing changes but for the refusal beep.
TEST_F(ControlInputTest, PasteTakesAWholeTimeOrNothing) {
  ShowForm();
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();
  const auto putOnClipboard = [&](const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(H(*form)));
    EmptyClipboard();
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    ASSERT_NE(data, nullptr);
    auto* chars = static_cast<wchar_t*>(GlobalLock(data));
    text.copy(chars, text.size());
    chars[text.size()] = L'\0';
    GlobalUnlock(data);
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, data), nullptr);
    CloseClipboard();
  };
  // A key pressed with `held` down, as the keyboard sends it: the message loop makes the
  // character.
  const auto press = [&](BYTE held, WPARAM key) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[held] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(field, WM_KEYDOWN, key, 1);
    PostMessageW(field, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
    Pump(0);
    keys[held] = 0;
    SetKeyboardState(keys);
  };
  struct Road {
    const char* name;
    std::function<void()> paste;
  };
  const Road roads[] = {
      {"Ctrl+V", [&] { press(VK_CONTROL, 'V'); }},
      {"Shift+Insert", [&] { press(VK_SHIFT, VK_INSERT); }},
      {"WM_PASTE, as the context menu sends it", [&] { SendMessageW(field, WM_PASTE, 0, 0); }},
  };
  const Millis kBefore = MakeTime(13, 57, 21, 500);
  enum class Paste { Refused, Taken };
  constexpr auto Taken = Paste::Taken;
  struct Case {
    const char* what;
    std::wstring pasted;
    Paste paste = Paste::Refused;
    const char* shown = "13:57";
    Millis value = kBefore;  // after the focus has left
  };
  // clang-format off
  const Case cases[] = {
      {.what = "two digits", .pasted = L"99"},
      {.what = "one digit", .pasted = L"7"},
      {.what = "the start of a time", .pasted = L"12:3"},
      {.what = "a time", .pasted = L"12:30", .paste = Taken, .shown = "12:30",
       .value = MakeTime(12, 30)},
      {.what = "a copied line", .pasted = L" 23:59\r\n", .paste = Taken, .shown = "23:59",
       .value = MakeTime(23, 59)},
      {.what = "24 o'clock", .pasted = L"24:00"},
      {.what = "nothing", .pasted = L""},
      {.what = "a time with a long tail", .pasted = L"12:30" + std::wstring(100, L' ') + L"45"},
  };
  // clang-format on
  for (const Road& road : roads) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(road.name) + ": " + c.what);
      form->time.SetValue(kBefore);
      SetFocus(field);
      ASSERT_EQ(&form->time, form->FocusedControl());
      putOnClipboard(c.pasted);
      const size_t beeps = platform.CallsStartingWith("MessageBeep").size();
      road.paste();
      EXPECT_EQ(c.shown, Text(field));
      EXPECT_EQ(platform.CallsStartingWith("MessageBeep").size() - beeps,
                c.paste == Taken ? 0u : 1u)
          << "refusal beeps";
      SetFocus(H(form->start));
      EXPECT_EQ(c.value, form->time.Value());
      EXPECT_EQ(c.shown, Text(field));
    }
  }
}

TEST_F(ControlInputTest, SpinStepsThePartWithTheCaret) {
  ShowForm();
  auto& peer = static_cast<TimeEditPeer&>(PeerOf(form->time));
  const HWND field = peer.Field();
  form->time.SetValue(MakeTime(10, 20, 30));
  SetFocus(field);

  struct Case {
    const char* name;
    int caret;
    std::function<void()> act;
    Millis expected;
  };
  const auto key = [&](WPARAM vk) { return [=] { SendMessageW(field, WM_KEYDOWN, vk, 0); }; };
  const auto click = [&](int which) {
    return [&, which] {
      const RECT r = peer.SpinRect(which);
      const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      SendMessageW(H(form->time), WM_LBUTTONDOWN, MK_LBUTTON, at);
      SendMessageW(H(form->time), WM_LBUTTONUP, 0, at);
    };
  };
  const Case cases[] = {
      {"Up in the hours", 0, key(VK_UP), MakeTime(11, 20)},
      {"Down in the minutes", 4, key(VK_DOWN), MakeTime(11, 19)},
      {"upper button in the minutes", 5, click(0), MakeTime(11, 20)},
      {"lower button in the hours", 1, click(1), MakeTime(10, 20)},
      {"Down over midnight", 0,
       [&] {
         form->time.SetValue(MakeTime(0, 10, 5));
         SendMessageW(field, WM_KEYDOWN, VK_DOWN, 0);
       },
       MakeTime(23, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessageW(field, EM_SETSEL, c.caret, c.caret);
    c.act();
    EXPECT_EQ(c.expected, form->time.Value());
    EXPECT_EQ(test::Narrow(FormatHourMinute(c.expected)), Text(field));
    DWORD start = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    EXPECT_EQ(static_cast<DWORD>(c.caret), start) << "the caret stays in its part";
    EXPECT_EQ(field, GetFocus());
  }
}

TEST_F(ControlInputTest, ButtonClicksOnceWithTheFocusOnIt) {
  ShowForm();
  const HWND button = H(form->start);
  int clicks = 0;
  Control* focusedInHandler = nullptr;
  HWND nativeFocusInHandler = nullptr;
  form->start.OnClick = [&] {
    ++clicks;
    focusedInHandler = form->FocusedControl();
    nativeFocusInHandler = GetFocus();
  };
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"BM_CLICK from outside", [&] { SendMessageW(button, BM_CLICK, 0, 0); }},
      {"Enter",
       [&] {
         SetFocus(button);
         SendMessageW(button, WM_KEYDOWN, VK_RETURN, 0);
       }},
      {"Space",
       [&] {
         SetFocus(button);
         SendMessageW(button, WM_KEYDOWN, VK_SPACE, 0);
         SendMessageW(button, WM_KEYUP, VK_SPACE, 0xC0000001);
       }},
      {"double click: two clicks of a push button",
       [&] {
         SetFocus(button);
         SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
         SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
         clicks = 0;  // the first press of the pair is counted by the cases above
         SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
         SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFocus(H(form->combo));
    ASSERT_EQ(&form->combo, form->FocusedControl());
    clicks = 0;
    focusedInHandler = nullptr;
    c.act();
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(&form->start, focusedInHandler) << "the focus moves to the button first";
    EXPECT_EQ(button, nativeFocusInHandler);
  }

  form->start.SetEnabled(false);
  clicks = 0;
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(0, clicks) << "a disabled button does not click";
}

TEST_F(ControlInputTest, TextFieldsTakeTypingAndShowCodeTextSilently) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  text->Show();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*text); }));
  EXPECT_EQ("Edit", ClassOf(H(text->line)));
  EXPECT_TRUE(GetWindowLongPtrW(H(text->memo), GWL_STYLE) & ES_MULTILINE);
  EXPECT_TRUE(GetWindowLongPtrW(H(text->memo), GWL_STYLE) & WS_VSCROLL);

  // The model sees every typed character first and may discard it.
  text->line.OnKeyPress = [](wchar_t& key) {
    if (key == L'x') key = 0;
  };
  SetFocus(H(text->line));
  EXPECT_EQ(&text->line, text->FocusedControl());
  for (wchar_t ch : std::wstring(L"axb")) SendMessageW(H(text->line), WM_CHAR, ch, 0);
  EXPECT_EQ(L"ab", text->line.Text());
  EXPECT_EQ("ab", Text(H(text->line)));

  // Text from code: shown, no edit reported back, nothing sent twice.
  MessageLog log({{H(text->line), "line"}, {H(text->memo), "memo"}});
  text->line.SetText(L"C:\\sound.wav");
  text->memo.SetText(L"first\r\nsecond");
  const std::vector<Sent> expected = {{H(text->line), WM_SETTEXT, 0},
                                      {H(text->memo), WM_SETTEXT, 0}};
  std::vector<Sent> got = log.Take();
  EXPECT_EQ(expected, got) << "expected " << log.Describe(expected) << ", got "
                           << log.Describe(got);
  EXPECT_EQ("first\r\nsecond", Text(H(text->memo)));
  EXPECT_EQ(2, SendMessageW(H(text->memo), EM_GETLINECOUNT, 0, 0));
  PeerOf(text->memo).Changed(Prop::Caption);
  got = log.Take();
  EXPECT_TRUE(got.empty()) << "expected nothing for the text it already shows, got "
                           << log.Describe(got);
}

TEST_F(ControlInputTest, CheckBoxesShowTheModelsState) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  text->Show();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*text); }));
  std::vector<std::string> clicks;
  for (CheckBox* box : {&text->repeat, &text->radioA, &text->radioB})
    box->OnClick = [&clicks, box] { clicks.push_back(box->Name()); };
  const auto checked = [](const CheckBox& box) {
    return SendMessageW(H(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
  };

  // From code: shown without a click.
  text->repeat.SetChecked(true);
  EXPECT_TRUE(checked(text->repeat));
  EXPECT_TRUE(clicks.empty());

  // What the model and the boxes hold afterwards.
  enum class Check { Off, On };
  constexpr auto On = Check::On;
  struct Case {
    const char* name;
    CheckBox* clicked;
    Check repeat = Check::Off, a = Check::Off, b = Check::Off;
  };
  const Case cases[] = {
      {.name = "check box off", .clicked = &text->repeat},
      {.name = "check box on", .clicked = &text->repeat, .repeat = On},
      {.name = "first radio", .clicked = &text->radioA, .repeat = On, .a = On},
      {.name = "second radio clears the first", .clicked = &text->radioB, .repeat = On, .b = On},
      {.name = "a checked radio stays checked", .clicked = &text->radioB, .repeat = On, .b = On},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    SendMessageW(H(*c.clicked), BM_CLICK, 0, 0);
    EXPECT_EQ(std::vector<std::string>{c.clicked->Name()}, clicks);
    EXPECT_EQ(c.repeat == On, text->repeat.Checked()) << "repeat, in the model";
    EXPECT_EQ(c.a == On, text->radioA.Checked()) << "first radio, in the model";
    EXPECT_EQ(c.b == On, text->radioB.Checked()) << "second radio, in the model";
    EXPECT_EQ(c.repeat == On, checked(text->repeat)) << "repeat, on the screen";
    EXPECT_EQ(c.a == On, checked(text->radioA)) << "first radio, on the screen";
    EXPECT_EQ(c.b == On, checked(text->radioB)) << "second radio, on the screen";
  }
}

}  // namespace
}  // namespace nf::widgets::win32
