// The native peers against real windows: what the windows show follows the model, values set
// from code reach no handler, and user input reaches the model once.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fake/FakePlatform.h"
#include "platform/Error.h"
#include "widgets/Application.h"
#include "widgets/Button.h"
#include "widgets/ComboBox.h"
#include "widgets/Form.h"
#include "widgets/PaintedControls.h"
#include "widgets/TextControls.h"
#include "widgets/TimeEdit.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/NativeLayer.h"
#include "widgets/win32/TimeEditPeer.h"
#include "win/LayerFixture.h"

namespace nf::widgets::win32 {
namespace {

// The two ends lie far apart, so a gradient painted backwards or stopped short shows up in a
// single pixel. Black to white also gives the header greys that can be worked out:
// FormPaintsStripsAndHeaderBars probes row 16 of 32, where 16 * 255 / 31 gives 131, which is 0x83.
constexpr Color kStripFrom = colors::Red;
constexpr Color kStripTo = colors::Navy;
constexpr Color kHeaderFrom = colors::Black;
constexpr Color kHeaderTo = colors::White;

// One control of each kind the layer makes a window for, plus painted ones.
class TestForm : public Form {
 public:
  // Bounds are left, top, width, height. The label at {8, 0, 85, 14} lies on top of the upper
  // strip, which spans the full width down to y = 20, and is added after it; the press and repaint
  // tests rely on this overlap. A change to any of these numbers has to be carried into the probe
  // points and rectangles below.
  TestForm(widgets::Application& app, std::string name, bool stayOnTop = false)
      : Form(app,
             Args{.name = std::move(name), .width = 240, .height = 300, .stayOnTop = stayOnTop}),
        top(Add<Strip>(
            "top",
            Strip::Args{
                .bounds = {0, 0, 240, 20}, .from = kStripFrom, .to = kStripTo, .vertical = true})),
        left(Add<Strip>("left", Strip::Args{.bounds = {0, 20, 8, 280}})),
        header(Add<HeaderBar>("header", HeaderBar::Args{.bounds = {8, 24, 224, 32},
                                                        .caption = L"Header",
                                                        .from = kHeaderFrom,
                                                        .to = kHeaderTo})),
        label(Add<PaintedText>("label",
                               PaintedText::Args{.bounds = {8, 0, 85, 14}, .caption = L"v1.0"})),
        combo(Add<ComboBox>("combo", ComboBox::Args{.bounds = {16, 64, 200, 24},
                                                    .items = {L"One", L"Two", L"Three"},
                                                    .hint = L"Pick one",
                                                    .showHint = true})),
        time(Add<TimeEdit>("time", TimeEdit::Args{.bounds = {16, 96, 200, 42},
                                                  .font = Font{L"Arial", 29, true},
                                                  .hint = L"The time",
                                                  .showHint = true})),
        start(Add<Button>("start", Button::Args{.bounds = {16, 150, 200, 40},
                                                .caption = L"Start",
                                                .hint = L"Starts it",
                                                .showHint = true})),
        other(Add<Button>("other", Button::Args{.bounds = {16, 200, 200, 20},
                                                .caption = L"Other",
                                                .focused = colors::Aqua})) {
    // The painted controls are left out, so Tab goes through these four alone.
    // FocusFollowsTheNativeFocusAndTheTabOrder walks exactly this sequence and expects it to wrap
    // from the last to the first.
    SetTabOrder({&combo, &time, &start, &other});
  }

  // References bound to what Add returns. C++ initialises members in the order of declaration,
  // whatever the constructor's list says, so moving a line here changes the order in which the
  // controls are added.
  Strip& top;
  Strip& left;
  HeaderBar& header;
  PaintedText& label;
  ComboBox& combo;
  TimeEdit& time;
  Button& start;
  Button& other;
};

// The name shows up twice in the native window: as its text, "FormMain", and with a T in front as
// its class, "TFormMain".
class MainForm : public TestForm {
 public:
  explicit MainForm(widgets::Application& app) : TestForm(app, "FormMain") {}
};

// The same controls under another name, with stayOnTop set, which has to come out as WS_EX_TOPMOST
// on the window.
class DialogForm : public TestForm {
 public:
  explicit DialogForm(widgets::Application& app) : TestForm(app, "FormDialog", true) {}
};

// The controls of the options window's kinds.
class TextForm : public Form {
 public:
  // Both boxes marked radio clear each other when clicked, while the plain check box between the
  // memo and them stays out of that. The label is 120 by 20, so (119, 19) is its last pixel, which
  // the label test reads as background.
  explicit TextForm(widgets::Application& app)
      : Form(app, Args{.name = "FormText", .width = 300, .height = 200}),
        label(
            Add<Label>("label", Label::Args{.bounds = {8, 8, 120, 20},
                                            .caption = L"Note",
                                            .font = Font{L"Arial", 16, true, false, colors::White},
                                            .shadow = colors::Navy})),
        line(Add<TextEdit>("line", TextEdit::Args{.bounds = {8, 40, 200, 21}})),
        memo(Add<TextEdit>("memo", TextEdit::Args{.bounds = {8, 70, 200, 49},
                                                  .multiLine = true,
                                                  .verticalScrollBar = true})),
        repeat(Add<CheckBox>("repeat",
                             CheckBox::Args{.bounds = {8, 130, 100, 17}, .caption = L"Repeat"})),
        radioA(Add<CheckBox>(
            "radioA", CheckBox::Args{.bounds = {8, 150, 100, 17}, .caption = L"A", .radio = true})),
        radioB(Add<CheckBox>(
            "radioB",
            CheckBox::Args{.bounds = {8, 170, 100, 17}, .caption = L"B", .radio = true})) {
    // The label takes no focus and is left out.
    SetTabOrder({&line, &memo, &repeat, &radioA, &radioB});
  }

  Label& label;
  TextEdit& line;
  TextEdit& memo;
  CheckBox& repeat;
  CheckBox& radioA;
  CheckBox& radioB;
};

using test::H;
using test::Hex;
using test::Ref;
using test::Snapshot;

// Narrowed so that expectations can be plain string literals and a failure prints readable text.
std::string Text(HWND hwnd) { return test::Narrow(WindowText(hwnd)); }

// The buffer starts zeroed, so a failed call gives an empty string, and a class name of more than
// 63 characters would come back cut.
std::string ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return test::Narrow(name);
}

// --- Message sequences, as Wine's conformance tests check them -------------------------

struct Sent {
  HWND hwnd;
  UINT message;
  // For WM_COMMAND the notification code, for CB_SETCURSEL the row; else 0.
  long detail;
  // Compares window, message and detail together. The sequence checks compare whole vectors with
  // it, and std::count uses it to find one exact entry.
  friend bool operator==(const Sent&, const Sent&) = default;
};

// Used for failure texts alone. The named cases are the messages that MessageLog::Record keeps, so
// a message added there wants its name here too.
std::string MessageName(UINT message) {
  switch (message) {
    case WM_SETTEXT:
      return "WM_SETTEXT";
    case WM_COMMAND:
      return "WM_COMMAND";
    case CB_SETCURSEL:
      return "CB_SETCURSEL";
    case CB_RESETCONTENT:
      return "CB_RESETCONTENT";
    case CB_ADDSTRING:
      return "CB_ADDSTRING";
    case WM_SETTINGCHANGE:
      return "WM_SETTINGCHANGE";
    default:
      return "0x" + std::to_string(message);
  }
}

// Records the messages sent to a set of windows on this thread that change what a control
// holds or tell a parent about it.
class MessageLog {
 public:
  // The hook procedure is a plain static function with no way to receive an object, so current_
  // has to point here before the hook is installed. With a single such pointer, just one log may
  // exist at a time. The thread id limits the hook to windows that belong to the test's own
  // thread.
  explicit MessageLog(std::vector<std::pair<HWND, std::string>> windows)
      : windows_(std::move(windows)) {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &MessageLog::Hook, nullptr, GetCurrentThreadId());
  }
  // Unhooked first, so that no call can arrive between the loss of current_ and the end of the
  // hook.
  ~MessageLog() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  // A copy would share the hook handle, and the second destructor would unhook it again.
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  // Hands over the list and leaves an empty one, so a call returns what was sent since the call
  // before it. Tests also call it just to throw away what their setup caused.
  std::vector<Sent> Take() { return std::exchange(sent_, {}); }

  // Gives for instance "[ combo:CB_SETCURSEL(2) ]". A detail of 0 is not printed, so row 0 and
  // BN_CLICKED, whose code is 0, appear without brackets.
  std::string Describe(const std::vector<Sent>& list) const {
    std::ostringstream out;
    out << "[";
    for (const Sent& s : list) {
      out << " " << NameOf(s.hwnd) << ":" << MessageName(s.message);
      if (s.detail) out << "(" << s.detail << ")";
    }
    out << " ]";
    return out.str();
  }

 private:
  // Falls back to "?" for a window that was not given to the constructor, which can happen when an
  // expected list names one.
  std::string NameOf(HWND hwnd) const {
    for (const auto& [h, name] : windows_)
      if (h == hwnd) return name;
    return "?";
  }

  // Windows calls this before the target's window procedure runs, and for sent messages, not
  // posted ones. The log therefore lists messages in the order they are sent: an outer message
  // stands before those its handling causes. The next hook is called in any case, so other hooks
  // on the thread keep working.
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && current_) {
      const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
      current_->Record(*cwp);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  // Filters twice, first by window and then by message, so that painting, focus and query traffic
  // does not have to be listed in the expectations.
  void Record(const CWPSTRUCT& m) {
    bool ours = false;
    for (const auto& w : windows_) ours = ours || w.first == m.hwnd;
    if (!ours) return;
    switch (m.message) {
      case WM_SETTEXT:
      case CB_RESETCONTENT:
      case CB_ADDSTRING:
      case WM_SETTINGCHANGE:
        sent_.push_back({m.hwnd, m.message, 0});
        break;
      case CB_SETCURSEL:
        // The row travels in wParam. Clearing the pick sends -1, which the cast keeps as -1.
        sent_.push_back({m.hwnd, m.message, static_cast<long>(m.wParam)});
        break;
      case WM_COMMAND:
        // Only the notifications that the peers act on.
        switch (HIWORD(m.wParam)) {
          case BN_CLICKED:
          case CBN_SELCHANGE:
          case EN_CHANGE:
            // A notification is sent to the parent, so m.hwnd is the window that is told, not the
            // control that changed. The edit inside the time control thus appears as the time box
            // receiving WM_COMMAND with EN_CHANGE.
            sent_.push_back({m.hwnd, m.message, static_cast<long>(HIWORD(m.wParam))});
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }

  // The log that the static hook procedure writes to; null while none exists.
  static inline MessageLog* current_ = nullptr;
  // Decides both which windows are recorded and what they are called in failure texts.
  std::vector<std::pair<HWND, std::string>> windows_;
  std::vector<Sent> sent_;
  HHOOK hook_ = nullptr;
};

// --- Fixture ---------------------------------------------------------------------------

class WidgetPeerTest : public test::LayerTest {
 protected:
  // CreateForm fills in the pointer, so form is usable in a test body but not before. The title
  // set here is what the application window is later expected to carry.
  void SetUp() override {
    app.SetTitle(L"Nightfold");
    app.CreateForm(form);
  }

  // Activation arrives through messages, so the helper pumps until it has happened. Tests that
  // move the focus, read painted states or use the pointer call this first, since a window that is
  // hidden or inactive behaves differently there.
  void ShowForm() {
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*form); }))
        << "expected the shown form to become active";
  }

  // The cast checks nothing: the control must already have a peer, and that peer must be a
  // ChildPeer. Tests cast the result on to TimeEditPeer for the time control alone.
  ChildPeer& PeerOf(Control& c) { return *static_cast<ChildPeer*>(c.Peer()); }

  MainForm* form = nullptr;
};

// --- Form windows ----------------------------------------------------------------------

TEST_F(WidgetPeerTest, ApplicationWindowHearsTheBroadcastItListensFor) {
  int heard = 0;
  // Without a message (registering failed) nothing counts as one, WM_NULL included.
  layer.OnBroadcast(0, [&] { ++heard; });
  // WM_NULL has the number 0, the same value that RegisterWindowMessageW returns when it fails.
  SendMessageW(layer.ApplicationWindow(), WM_NULL, 0, 0);
  EXPECT_EQ(0, heard);

  // Registering the same string gives the same number throughout the session, which is how
  // separate programs agree on a message.
  const UINT summons = RegisterWindowMessageW(L"Nightfold-test-summons");
  layer.OnBroadcast(summons, [&] { ++heard; });
  // Posted before the summons and so delivered before it: once the summons has been heard, this
  // one has had its chance to be counted too.
  PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"Nightfold-test-other"), 0, 0);
  PostMessageW(HWND_BROADCAST, summons, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return heard > 0; })) << "the summons not heard";
  // Pumps on after the first delivery, so that a second one would still be noticed by the exact
  // count below.
  Pump(100);
  EXPECT_EQ(1, heard) << "expected the summons once and nothing for the other message";
}

// Follows one form through creation, move, show, drag, disabling and hiding, checking the window
// after changes to the model and the model after a change to the window.
TEST_F(WidgetPeerTest, FormWindowIsABorderlessOwnedPopupFollowingTheModel) {
  const HWND hwnd = H(*form);
  const HWND appWindow = layer.ApplicationWindow();
  ASSERT_TRUE(hwnd);
  ASSERT_TRUE(appWindow);
  EXPECT_EQ("FormMain", Text(hwnd));
  EXPECT_EQ("TFormMain", ClassOf(hwnd));
  EXPECT_EQ("Nightfold", Text(appWindow));
  // A popup has an owner rather than a parent. Windows keeps owned windows above their owner and
  // hides them when it is minimised.
  EXPECT_EQ(appWindow, GetWindow(hwnd, GW_OWNER)) << "forms belong to the application window";
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
  EXPECT_FALSE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT client{};
  GetClientRect(hwnd, &client);
  // Without a border or caption the client area is the whole window, so it must equal the 240 by
  // 300 of the model.
  EXPECT_EQ(240, client.right);
  EXPECT_EQ(300, client.bottom);

  // Created hidden; the application window is listed only while a form is shown.
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_FALSE(IsWindowVisible(appWindow));
  // Moved while still hidden, to show that the position reaches the window without waiting for the
  // first show.
  form->MoveTo(30, 40);
  RECT r{};
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(30, r.left);
  EXPECT_EQ(40, r.top);
  ShowForm();
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_TRUE(IsWindowVisible(appWindow));

  // A drag moves the window first; the model follows.
  SetWindowPos(hwnd, nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // SetWindowPos sends its notifications before it returns, so the model must be up to date here
  // with no pumping in between.
  EXPECT_EQ(70, form->Bounds().left);
  EXPECT_EQ(80, form->Bounds().top);

  form->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(hwnd));
  form->SetEnabled(true);
  EXPECT_TRUE(IsWindowEnabled(hwnd));

  // This is the one form shown, so hiding it must also take away the application window.
  form->Hide();
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_FALSE(IsWindowVisible(appWindow));
}

// The flag is given to the constructor and has to be on the window from its creation; the dialog
// is never shown here.
TEST_F(WidgetPeerTest, StayOnTopFormIsTopmost) {
  DialogForm* dialog = nullptr;
  CreateWithWindows(dialog);
  EXPECT_TRUE(GetWindowLongPtrW(H(*dialog), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WidgetPeerTest, ShowingAShownFormBringsItToTheFront) {
  DialogForm* dialog = nullptr;
  CreateWithWindows(dialog);
  ShowForm();
  // The dialog must really be in front first, otherwise the second Show of the main form would
  // have nothing to prove.
  dialog->Show();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*dialog); }));
  form->Show();
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*form); }))
      << "expected the main form in front, got the window \"" << Text(GetActiveWindow()) << "\"";
  EXPECT_TRUE(IsWindowVisible(H(*dialog))) << "the other form stays shown";
}

// One handler serves both halves: it throws while refuse is set and lets the close through
// afterwards. The counter shows that both routes, the form's own window and the application
// window, reach the model once.
TEST_F(WidgetPeerTest, CloseRequestsGoToTheModel) {
  ShowForm();
  bool refuse = true;
  int closes = 0;
  form->OnClose = [&] {
    ++closes;
    // An exception leaving OnClose must not pass through the window procedure. It ends as a
    // message box on the fake platform, and the text gains a full stop: "Not now" becomes "Not
    // now.".
    if (refuse) throw nf::Error(L"Not now");
  };
  // The model's handler refuses: the window stays, the error is shown.
  SendMessageW(H(*form), WM_CLOSE, 0, 0);
  EXPECT_EQ(1, closes);
  EXPECT_TRUE(IsWindowVisible(H(*form)));
  ASSERT_EQ(1u, platform.messageBoxes.size());
  EXPECT_EQ("Not now.", test::Narrow(platform.messageBoxes[0].text));
  platform.messageBoxes.clear();

  // The taskbar's Close reaches the application window: the same as closing the main form.
  refuse = false;
  SendMessageW(layer.ApplicationWindow(), WM_CLOSE, 0, 0);
  EXPECT_EQ(2, closes);
  EXPECT_FALSE(IsWindowVisible(H(*form)));
  EXPECT_TRUE(IsWindow(H(*form))) << "closing only hides the window";
  EXPECT_TRUE(app.Terminated());
  Pump(0);
  // Terminated is set at once, but the quit request waits in the queue. quitCode can be checked
  // once Pump has had the chance to take it out.
  EXPECT_EQ(0, quitCode) << "the main form's close ends the message loop";
}

// --- Control windows -------------------------------------------------------------------

TEST_F(WidgetPeerTest, ControlWindowsMirrorTheModel) {
  EXPECT_EQ("Button", ClassOf(H(form->start)));
  EXPECT_EQ("Start", Text(H(form->start)));
  EXPECT_TRUE(GetWindowLongPtrW(H(form->start), GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ("ComboBox", ClassOf(H(form->combo)));
  const auto comboStyle = GetWindowLongPtrW(H(form->combo), GWL_STYLE);
  // The three combo box kinds are numbers in the two lowest bits, not separate flags: 1, 2 and 3.
  // The bits have to be compared as a whole, since a test for a single bit would also match one of
  // the other kinds.
  EXPECT_EQ(CBS_DROPDOWNLIST, comboStyle & 3) << "pick-only";
  EXPECT_EQ(3, SendMessageW(H(form->combo), CB_GETCOUNT, 0, 0));
  // -1 is CB_ERR: a list starts with no row picked, although it has three rows.
  EXPECT_EQ(-1, SendMessageW(H(form->combo), CB_GETCURSEL, 0, 0));
  // The time control is two windows, a container and an edit inside it. Field() is the edit, H()
  // the container, and both must carry the same text.
  auto& timePeer = static_cast<TimeEditPeer&>(PeerOf(form->time));
  EXPECT_EQ("Edit", ClassOf(timePeer.Field()));
  EXPECT_EQ("00:00", Text(timePeer.Field()));
  EXPECT_EQ("00:00", Text(H(form->time)));
  RECT r{};
  GetWindowRect(H(form->combo), &r);
  EXPECT_EQ(24, r.bottom - r.top) << "the closed list keeps the model's height";

  form->start.SetCaption(L"Abort");
  EXPECT_EQ("Abort", Text(H(form->start)));

  form->combo.SetItems({L"Türkçe", L"English"});
  EXPECT_EQ(2, SendMessageW(H(form->combo), CB_GETCOUNT, 0, 0));
  form->combo.SetItemIndex(0);
  EXPECT_EQ(0, SendMessageW(H(form->combo), CB_GETCURSEL, 0, 0));
  EXPECT_EQ("Türkçe", Text(H(form->combo))) << "the window text is the selected row";
  // Windows has no message that renames a combo box row, so the row has to be replaced, and taking
  // out the picked row loses the pick. The index and the window text are therefore both checked
  // after the rename.
  form->combo.SetItem(0, L"Turkish");
  EXPECT_EQ("Turkish", Text(H(form->combo)));
  EXPECT_EQ(0, SendMessageW(H(form->combo), CB_GETCURSEL, 0, 0)) << "the pick survives";
  // Renamed one by one, as a language change does: each row in its place, nothing doubled.
  const auto rows = [&] {
    std::vector<std::string> out;
    const auto count = SendMessageW(H(form->combo), CB_GETCOUNT, 0, 0);
    for (WPARAM i = 0; static_cast<LRESULT>(i) < count; ++i) {
      wchar_t row[64]{};
      SendMessageW(H(form->combo), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(row));
      out.push_back(test::Narrow(row));
    }
    return out;
  };
  // First a row that is not picked, then the picked one: the order must hold in both cases, and
  // row 0 must still be selected after them.
  form->combo.SetItem(1, L"İngilizce");
  EXPECT_EQ((std::vector<std::string>{"Turkish", "İngilizce"}), rows());
  form->combo.SetItem(0, L"Türkçe");
  EXPECT_EQ((std::vector<std::string>{"Türkçe", "İngilizce"}), rows());
  EXPECT_EQ(0, SendMessageW(H(form->combo), CB_GETCURSEL, 0, 0));
  EXPECT_EQ("Türkçe", Text(H(form->combo)));
  // Goes from two rows to three and back to two, so leftovers of the earlier list or missing rows
  // would show.
  form->combo.SetItems({L"a", L"b", L"c"});
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), rows());
  form->combo.SetItems({L"Türkçe", L"English"});
  form->combo.SetItemIndex(0);

  // The window shows hours and minutes without rounding: 23:05:59.999 is displayed as 23:05.
  form->time.SetValue(MakeTime(23, 5, 59, 999));
  EXPECT_EQ("23:05", Text(timePeer.Field()));
  EXPECT_EQ("23:05", Text(H(form->time)));

  for (Control* c : std::vector<Control*>{&form->start, &form->combo, &form->time}) {
    SCOPED_TRACE(c->Name());
    c->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(H(*c)));
    c->SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(H(*c)));
    c->SetVisible(false);
    // The control's own style bit is read because the form is not shown in this test.
    // IsWindowVisible also asks the parents and would answer FALSE in both states.
    EXPECT_FALSE(GetWindowLongPtrW(H(*c), GWL_STYLE) & WS_VISIBLE);
    c->SetVisible(true);
    EXPECT_TRUE(GetWindowLongPtrW(H(*c), GWL_STYLE) & WS_VISIBLE);
  }
}

// A form after the main one gets its windows only when first shown or when its handle is
// asked for; they then show what the model was given meanwhile.
TEST_F(WidgetPeerTest, LaterFormsWindowsAreMadeWhenFirstNeeded) {
  struct Case {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*need)(TextForm&);
    bool shown;
  };
  const Case cases[] = {
      {"shown", [](TextForm& f) { f.Show(); }, true},
      {"handle asked for", [](TextForm& f) { (void)f.Handle(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextForm* text = nullptr;
    app.CreateForm(text);
    // Asking a control for its handle must not create anything; asking the form does, as the
    // second case shows.
    EXPECT_EQ(0u, text->label.Handle()) << "windows made before they were needed";
    // Both changes are made with no window to receive them, so they must be read from the model
    // when the windows are created.
    text->label.SetCaption(L"Meanwhile");
    text->MoveTo(10, 20);
    c.need(*text);
    const HWND hwnd = H(*text);
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(c.shown, IsWindowVisible(hwnd) != FALSE);
    EXPECT_EQ("Meanwhile", Text(H(text->label)));
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(20, r.top);
    EXPECT_EQ(hwnd, H(*text)) << "made a second time";
    text->Hide();
  }
}

// A procedure another party puts in front of ours, as a hook or an accessibility tool might.
WNDPROC foreignNext = nullptr;
// Proves that the foreign procedure was really in the chain and not bypassed.
int foreignCalls = 0;
// Passes the message on with CallWindowProcW to the procedure it replaced, so ours keeps working
// behind it.
LRESULT CALLBACK ForeignProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ++foreignCalls;
  return CallWindowProcW(foreignNext, hwnd, message, wParam, lParam);
}

// Covers the binding and release of system controls on two forms, including the case where someone
// else has subclassed a control after us.
TEST_F(WidgetPeerTest, SystemControlsHaveOurProcedureInFrontOfTheirClassAndGetItBack) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();
  // Plain handles are collected up front because, after DetachAll, the peers are no longer bound
  // to these windows.
  const std::vector<HWND> controls{H(form->start), H(form->combo), field,          H(text->label),
                                   H(text->line),  H(text->memo),  H(text->repeat)};
  // A window whose procedure equals that of its class is not subclassed. Comparing the two tells
  // whether ours is in front without knowing its address.
  const auto procOf = [](HWND hwnd) { return GetWindowLongPtrW(hwnd, GWLP_WNDPROC); };
  const auto classProcOf = [](HWND hwnd) { return GetClassLongPtrW(hwnd, GCLP_WNDPROC); };
  for (const HWND hwnd : controls) {
    SCOPED_TRACE(ClassOf(hwnd));
    EXPECT_NE(classProcOf(hwnd), procOf(hwnd)) << "ours in front";
  }
  // The note field gets a stranger's procedure in front of ours before its form lets go.
  foreignCalls = 0;
  // SetWindowLongPtrW returns the procedure it replaces, here ours. The memo's chain is then the
  // foreign one, ours, the class's.
  foreignNext = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(H(text->memo), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForeignProc)));
  const HWND memo = H(text->memo);

  // The start button, the list and the time field belong to this form, the other controls to the
  // text form, so both have to let go.
  layer.WindowOf(*form)->DetachAll();
  layer.WindowOf(*text)->DetachAll();
  for (const HWND hwnd : controls) {
    SCOPED_TRACE(ClassOf(hwnd));
    if (hwnd != memo) {
      EXPECT_EQ(classProcOf(hwnd), procOf(hwnd)) << "the class's own again";
    }
    EXPECT_EQ(0, GetWindowLongPtrW(hwnd, GWLP_USERDATA)) << "no object bound";
  }
  // Putting the class procedure back on this window would cut the stranger out of its own chain.
  // Ours has to stay in the middle and, with no object bound, just pass messages through.
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&ForeignProc), procOf(memo)) << "the stranger kept";
  // Ours, left behind the stranger's, hands on to the class: the text still goes in and out.
  SetWindowTextW(memo, L"still a field");
  EXPECT_EQ("still a field", Text(memo));
  EXPECT_GT(foreignCalls, 0);
}

// Check and radio boxes are drawn by the system, so they are common controls 6 (BCM_GETIDEALSIZE
// is theirs alone); the self-drawn controls come from user32, which never loads comctl32.
TEST_F(WidgetPeerTest, OnlyTheSystemDrawnBoxesAreCommonControls6) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  const auto v6 = [](HWND hwnd) {
    SIZE ideal{};
    return SendMessageW(hwnd, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) != FALSE;
  };
  // Radio buttons are checked as well as the check box, since both kinds are drawn by the system.
  EXPECT_TRUE(v6(H(text->repeat))) << "the check box";
  EXPECT_TRUE(v6(H(text->radioA))) << "a radio button";
  EXPECT_FALSE(v6(H(form->start))) << "the self-drawn button";
}

TEST_F(WidgetPeerTest, SystemControlsShareFontsAndBrushes) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();

  const auto fontOf = [](HWND hwnd) { return SendMessageW(hwnd, WM_GETFONT, 0, 0); };
  // WM_GETFONT answers 0 for a control that was given no font. Without this check the equalities
  // below would also hold if no fonts were set at all.
  EXPECT_NE(0, fontOf(H(form->start)));
  EXPECT_EQ(fontOf(H(form->start)), fontOf(H(form->other))) << "one font for one description";
  EXPECT_EQ(fontOf(H(form->start)), fontOf(H(text->line))) << "across forms too";
  EXPECT_NE(fontOf(H(form->start)), fontOf(field)) << "the time field's font is larger";
  // Sets a colour and leaves the rest at its defaults. The font handle must stay the shared one,
  // because GDI keeps the text colour in the device context and not in the font.
  form->other.SetFont(Font{.color = colors::Red});
  EXPECT_EQ(fontOf(H(form->start)), fontOf(H(form->other))) << "the colour is no part of a font";
  form->other.SetFont(Font{.bold = true});
  EXPECT_NE(fontOf(H(form->start)), fontOf(H(form->other)));

  // Brushes are kept by colour: the same colour gives the same brush.
  const auto brushOf = [&](HWND box) {
    // Asks the form as the box itself does before it paints: the message carries a device context,
    // and the answer is the background brush. The context is held in a named object so that it is
    // still valid during the call.
    const WindowDc dc(box);
    return SendMessageW(H(*text), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()),
                        reinterpret_cast<LPARAM>(box));
  };
  EXPECT_NE(0, brushOf(H(text->repeat)));
  EXPECT_EQ(brushOf(H(text->repeat)), brushOf(H(text->radioA)));
}

// Each case lists the exact messages the windows may see, so both a missing update and a needless
// one fail. A needless one matters because setting a control again can flicker, move the caret or
// come back as a false edit.
TEST_F(WidgetPeerTest, ValuesSetFromCodeSendNoNotification) {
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
  // Five windows are watched: the controls being set and the two parents, form and time box, that
  // would receive their notifications.
  MessageLog log({{combo, "combo"},
                  {button, "button"},
                  {timeBox, "time"},
                  {field, "field"},
                  {parent, "form"}});

  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<Sent> expected;
    int comboChanges;  // the model's own change events, raised for code changes too
    int timeChanges;
  };
  // The cases build on one another. "Same row" needs row 2 from the case before it, and "same
  // time" needs 07:45:30, so they cannot be reordered freely.
  const Case cases[] = {
      {"new row from code", [&] { form->combo.SetItemIndex(2); }, {{combo, CB_SETCURSEL, 2}}, 1, 0},
      {"same row from code", [&] { form->combo.SetItemIndex(2); }, {}, 0, 0},
      {"peer told of an index it already shows",
       [&] { PeerOf(form->combo).Changed(Prop::ItemIndex); },
       {},
       0,
       0},
      {"peer told of rows it already shows",
       [&] { PeerOf(form->combo).Changed(Prop::Items); },
       {},
       0,
       0},
      {"new caption", [&] { form->start.SetCaption(L"Go"); }, {{button, WM_SETTEXT, 0}}, 0, 0},
      {"peer told of the caption it already shows",
       [&] { PeerOf(form->start).Changed(Prop::Caption); },
       {},
       0,
       0},
      // The field's own EN_CHANGE comes, and is not taken for typing.
      {"new time",
       [&] { form->time.SetValue(MakeTime(7, 45, 30)); },
       {{timeBox, WM_SETTEXT, 0}, {field, WM_SETTEXT, 0}, {timeBox, WM_COMMAND, EN_CHANGE}},
       0,
       1},
      {"same time", [&] { form->time.SetValue(MakeTime(7, 45, 30)); }, {}, 0, 0},
      {"peer told of the time it already shows",
       [&] { PeerOf(form->time).Changed(Prop::Value); },
       {},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    comboChanges = 0;
    timeChanges = 0;
    log.Take();
    // The log was emptied just before, so what Take returns next comes from this action alone.
    c.act();
    const std::vector<Sent> got = log.Take();
    EXPECT_EQ(c.expected, got) << "expected " << log.Describe(c.expected) << ", got "
                               << log.Describe(got);
    EXPECT_EQ(c.comboChanges, comboChanges);
    EXPECT_EQ(c.timeChanges, timeChanges);
  }
  // Had the field's EN_CHANGE been taken for typing, a focus loss would drop the seconds.
  ShowForm();
  // Puts the focus in the field and takes it out again, which is when typed text would be
  // committed. Reading back "07:45" would give 07:45:00, so the surviving 30 seconds prove that no
  // typing was assumed.
  SetFocus(field);
  SetFocus(button);
  EXPECT_EQ(MakeTime(7, 45, 30), form->time.Value());
}

TEST_F(WidgetPeerTest, UserPickRaisesOneChange) {
  ShowForm();
  std::vector<int> seen;
  form->combo.OnChange = [&] { seen.push_back(form->combo.ItemIndex()); };
  const HWND combo = H(form->combo);

  // A pick as the list reports it to its parent.
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  // CB_SETCURSEL moves the selection without notifying anyone, so the report that a real pick
  // would make is sent by hand, with the control's id and code in wParam and its handle in lParam.
  SendMessageW(H(*form), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(std::vector<int>{1}, seen);
  EXPECT_EQ(L"Two", form->combo.Text());
  EXPECT_EQ(L"Two", form->combo.Caption());

  // The same notification again changes nothing.
  SendMessageW(H(*form), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  // The row reported equals the one the model already has, so no second change may be raised.
  EXPECT_EQ(std::vector<int>{1}, seen);

  // The control's own keyboard handling: Down picks the next row.
  SetFocus(combo);
  // Here the notification comes from the list itself: with row 1 picked, Down moves to row 2 and
  // tells the form.
  SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ((std::vector<int>{1, 2}), seen);
  EXPECT_EQ(2, SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

TEST_F(WidgetPeerTest, TypedTimeIsTakenAtFocusLoss) {
  ShowForm();
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();
  struct Case {
    const char* typed;  // nullptr: focus in and out without typing
    Millis expected;
    const char* shown;  // while typing and after
    int changes;
  };
  // Seconds and milliseconds are not zero on purpose. The display hides them, so their loss or
  // survival tells a committed edit from an untouched field.
  const Millis before = MakeTime(10, 20, 30, 400);
  // A typed time is committed without seconds, so 10:20:30.400 becomes 23:30:00. "25" keeps the
  // old minutes: the hour is 2 and the result 02:20. With nothing typed, the full value including
  // its 400 milliseconds must remain.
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
      // Selects the whole text, so typing starts at the front and replaces what was there.
      SendMessageW(field, EM_SETSEL, 0, -1);
      for (const char* p = c.typed; *p; ++p) SendMessageW(field, WM_CHAR, *p, 0);
      EXPECT_EQ(c.shown, Text(field));
      EXPECT_EQ(0, changes) << "typing alone changes nothing yet";
    }
    // Moving the focus is what commits the text: until here the change count is 0, although the
    // field already shows the new time.
    SetFocus(H(form->start));
    EXPECT_EQ(&form->start, form->FocusedControl());
    EXPECT_EQ(c.expected, form->time.Value());
    EXPECT_EQ(c.shown, Text(field));
    EXPECT_EQ(c.changes, changes);
  }
}

TEST_F(WidgetPeerTest, SpinStepsThePartWithTheCaret) {
  ShowForm();
  auto& peer = static_cast<TimeEditPeer&>(PeerOf(form->time));
  const HWND field = peer.Field();
  form->time.SetValue(MakeTime(10, 20, 30));
  SetFocus(field);

  struct Case {
    const char* name;
    // A position in "hh:mm". The cases use 0 and 1 for the hours and 4 and 5 for the minutes.
    int caret;
    std::function<void()> act;
    Millis expected;
  };
  // The returned action runs after this lambda has ended, so the key is captured by value; the
  // same holds for which in click.
  const auto key = [&](WPARAM vk) { return [=] { SendMessageW(field, WM_KEYDOWN, vk, 0); }; };
  const auto click = [&](int which) {
    return [&, which] {
      const RECT r = peer.SpinRect(which);
      // The middle of the button, in client coordinates of the container, which owns the spin
      // buttons and receives the press.
      const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      SendMessageW(H(form->time), WM_LBUTTONDOWN, MK_LBUTTON, at);
      SendMessageW(H(form->time), WM_LBUTTONUP, 0, at);
    };
  };
  // The first four cases continue from one another: 10:20, 11:20, 11:19, 11:20, 10:20. The last
  // sets its own start, and 00:10 less one hour wraps to 23:10 while the minutes stay. The seconds
  // of the starting values, 30 and 5, are dropped by the step.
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
    // Replacing the text of an edit puts its caret at the start. A step from the minutes would
    // then leave the next step changing the hours, so the position has to be restored.
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    EXPECT_EQ(static_cast<DWORD>(c.caret), start) << "the caret stays in its part";
    // A press on a spin button goes to the container but must leave the focus in the edit.
    EXPECT_EQ(field, GetFocus());
  }
}

// However the button is pressed, the handler runs once and finds the focus already on the button.
// Both the model's focus and the native one are noted inside the handler, because looking
// afterwards would not reveal a focus that arrived late.
TEST_F(WidgetPeerTest, ButtonClicksOnceWithTheFocusOnIt) {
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
  // Enter acts when the key goes down, Space when it comes up again, which is why Space alone
  // needs both messages. The double click case resets the count after its first press, so the one
  // click expected is that of the second press.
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
    // Starts from the list, so that the focus has to move in the first case, where nothing but the
    // click itself can move it.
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
  // BM_CLICK is sent straight to the window, so the system's own filtering of mouse input for
  // disabled windows does not help; the message has to be ignored when it arrives.
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(0, clicks) << "a disabled button does not click";
}

TEST_F(WidgetPeerTest, FocusFollowsTheNativeFocusAndTheTabOrder) {
  ShowForm();
  // Key messages made by hand do not change the keyboard state, so Shift is set in the thread's
  // table; 0x80 is the bit for a key held down. Tab is posted and pumped rather than sent, so that
  // it passes through the message loop. Shift is released again, or the next plain Tab would go
  // backwards.
  const auto tab = [&](bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    Pump(0);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  };
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();

  form->combo.SetFocus();
  EXPECT_EQ(H(form->combo), GetFocus()) << "focus from code reaches the window";
  struct Step {
    bool shift;
    Control* expected;
    HWND native;
  };
  // Starting on the list, four steps forward wrap round to it, and two steps back go from it to
  // the last button and on to the one before.
  const Step steps[] = {
      {false, &form->time, field},           {false, &form->start, H(form->start)},
      {false, &form->other, H(form->other)}, {false, &form->combo, H(form->combo)},
      {true, &form->other, H(form->other)},  {true, &form->start, H(form->start)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.expected->Name());
    tab(s.shift);
    EXPECT_EQ(s.native, GetFocus());
    EXPECT_EQ(s.expected, form->FocusedControl());
  }

  // Disabled controls are passed over; the focus leaves a control that is disabled.
  form->time.SetEnabled(false);
  form->combo.SetFocus();
  tab(false);
  EXPECT_EQ(&form->start, form->FocusedControl());
  form->start.SetEnabled(false);
  // Disabling the focused control leaves the form with no focused control; the focus does not jump
  // to a neighbour.
  EXPECT_EQ(nullptr, form->FocusedControl());

  // Activation elsewhere takes the focus out of the form; coming back restores it.
  form->combo.SetFocus();
  SetActiveWindow(layer.ApplicationWindow());
  EXPECT_EQ(nullptr, form->FocusedControl());
  // The test does not activate the form again itself: the activation has to come back while
  // messages are pumped, and the focus with it.
  PumpUntil([&] { return GetActiveWindow() == H(*form); });
  EXPECT_EQ(H(form->combo), GetFocus());
  EXPECT_EQ(&form->combo, form->FocusedControl());
}

// What holds during the modal show can be seen only from inside it, because ShowModal does not
// return before the end. The state is therefore noted in OnClose and checked afterwards.
TEST_F(WidgetPeerTest, ModalShowRunsItsLoopUntilClosedFromInside) {
  DialogForm* dialog = nullptr;
  CreateWithWindows(dialog);
  ShowForm();
  const HWND main = H(*form);

  // A watchdog keeps a broken loop from hanging the run.
  static bool watchdogFired;
  // Static because the timer procedure must be a plain function pointer, and a lambda that
  // captures nothing can still reach statics.
  static DialogForm* watched;
  watchdogFired = false;
  watched = dialog;
  // A timer without a window is delivered by whichever loop is dispatching on this thread, the
  // modal one included. Closing the form from it ends the loop after three seconds, and the flag
  // tells this end from the proper one.
  const UINT_PTR watchdog = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) {
    watchdogFired = true;
    watched->Close();
  });

  // Both start at the opposite of what is expected, so a handler that never ran fails the checks.
  BOOL mainEnabledInside = TRUE;
  BOOL dialogShownInside = FALSE;
  // Posted, not sent: the close waits in the queue until the modal loop takes it, instead of
  // closing the form while it is still being shown.
  dialog->OnShow = [&] { PostMessageW(H(*dialog), WM_CLOSE, 0, 0); };
  dialog->OnClose = [&] {
    mainEnabledInside = IsWindowEnabled(main);
    dialogShownInside = IsWindowVisible(H(*dialog));
  };
  dialog->ShowModal();
  // The timer would keep firing, and watched points to a form that does not outlive the test.
  KillTimer(nullptr, watchdog);

  EXPECT_FALSE(watchdogFired) << "the modal loop did not end when the form closed";
  EXPECT_FALSE(mainEnabledInside) << "the other form is disabled during the modal show";
  EXPECT_TRUE(dialogShownInside);
  EXPECT_TRUE(IsWindowEnabled(main)) << "and enabled again after it";
  EXPECT_FALSE(IsWindowVisible(H(*dialog)));
  EXPECT_TRUE(dialog->ModalEnded());
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == main; }))
      << "the form that was active before gets the activation back";
}

TEST_F(WidgetPeerTest, ModalLoopLeavesOnQuitAndKeepsTheQuitRequest) {
  DialogForm* dialog = nullptr;
  CreateWithWindows(dialog);
  ShowForm();
  // The quit request is in the queue before the loop reads its first message, so the loop must end
  // although nobody closes the form.
  dialog->OnShow = [] { PostQuitMessage(7); };
  dialog->ShowModal();
  EXPECT_TRUE(IsWindowEnabled(H(*form)));
  MSG msg{};
  // Takes the request out again, so that it does not end a loop that runs later on this thread.
  // The code 7 must have survived being posted a second time.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
      << "the quit request is posted again for the outer loop";
  EXPECT_EQ(7u, msg.wParam);
}

TEST_F(WidgetPeerTest, PressesGoToTheHeaderOrTheForm) {
  std::vector<std::string> got;
  // Buttons are numbered 1 for left, 2 for right and 3 for middle. All handlers write to one list,
  // so a press that reached two receivers would show as two entries.
  form->OnMouseDown = [&](int button) { got.push_back("form " + std::to_string(button)); };
  form->header.OnMouseDown = [&](int button) { got.push_back("header " + std::to_string(button)); };
  form->label.OnMouseDown = [&](int button) { got.push_back("label " + std::to_string(button)); };
  struct Case {
    const char* name;
    UINT message;
    int x, y;
    std::string expected;
  };
  // Strips have no handler here, and their presses count as the form's. The point (10, 5) lies in
  // both the upper strip and the label, and the label wins; (200, 5) is the same strip to the
  // right of the label, which ends at x = 93.
  const Case cases[] = {
      {"top strip", WM_LBUTTONDOWN, 200, 5, "form 1"},
      {"left strip", WM_RBUTTONDOWN, 3, 150, "form 2"},
      {"background", WM_MBUTTONDOWN, 230, 280, "form 3"},
      {"header bar", WM_LBUTTONDOWN, 100, 40, "header 1"},
      {"header bar, right button", WM_RBUTTONDOWN, 9, 25, "header 2"},
      {"version label over the strip", WM_LBUTTONDOWN, 10, 5, "label 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    got.clear();
    SendMessageW(H(*form), c.message, 0, MAKELPARAM(c.x, c.y));
    EXPECT_EQ(std::vector<std::string>{c.expected}, got);
  }
}

TEST_F(WidgetPeerTest, SettingsChangeReachesEveryChildWindowOnce) {
  const std::vector<std::pair<HWND, std::string>> children = {{H(form->combo), "combo"},
                                                              {H(form->time), "time"},
                                                              {H(form->start), "start"},
                                                              {H(form->other), "other"}};
  MessageLog log(children);
  // Windows sends this message to top-level windows alone, so the form has to pass it on to its
  // children.
  SendMessageW(H(*form), WM_SETTINGCHANGE, 0, 0);
  const std::vector<Sent> got = log.Take();
  for (const auto& [hwnd, name] : children) {
    SCOPED_TRACE(name);
    // An exact count: 0 would leave a control with old settings, and 2 would mean that the message
    // is passed on by two routes.
    EXPECT_EQ(1, std::count(got.begin(), got.end(), Sent{hwnd, WM_SETTINGCHANGE, 0}))
        << "got " << log.Describe(got);
  }
}

TEST_F(WidgetPeerTest, PaintedControlChangesRepaintTheirArea) {
  // A hidden window collects no update region, so the form has to be shown, and painted once,
  // before changes can be measured.
  ShowForm();
  const HWND hwnd = H(*form);
  UpdateWindow(hwnd);
  struct Case {
    const char* name;
    std::function<void()> act;
    RECT expected;  // empty: nothing to repaint
  };
  // Rectangles here are left, top, right, bottom, so the header's {8, 24, 224, 32} becomes 8 + 224
  // = 232 and 24 + 32 = 56. The third case repeats the caption set by the second and must
  // therefore come after it.
  const Case cases[] = {
      {"header caption", [&] { form->header.SetCaption(L"Other"); }, {8, 24, 232, 56}},
      {"label caption", [&] { form->label.SetCaption(L"v2.0"); }, {8, 0, 93, 14}},
      {"same caption", [&] { form->label.SetCaption(L"v2.0"); }, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the update region, so what GetUpdateRect reports next was caused by this case. With
    // nothing to repaint it gives an all-zero rectangle.
    ValidateRect(hwnd, nullptr);
    c.act();
    RECT dirty{};
    GetUpdateRect(hwnd, &dirty, FALSE);
    EXPECT_TRUE(EqualRect(&c.expected, &dirty))
        << "expected " << c.expected.left << "," << c.expected.top << "-" << c.expected.right << ","
        << c.expected.bottom << ", got " << dirty.left << "," << dirty.top << "-" << dirty.right
        << "," << dirty.bottom;
  }
}

TEST_F(WidgetPeerTest, FormPaintsStripsAndHeaderBars) {
  form->header.SetCaption(L"");  // plain bands, no text over them
  const Snapshot shot(H(*form));
  EXPECT_COLOR(Ref(colors::White), shot.At(230, 290)) << "background";
  // Vertical strip: first colour on top, second at the bottom.
  EXPECT_COLOR(Ref(kStripFrom), shot.At(200, 0));
  // The strip is 20 rows high, so 0 and 19 are its first and last; the left strip's 8 columns run
  // from 0 to 7 in the same way.
  EXPECT_COLOR(Ref(kStripTo), shot.At(200, 19));
  // Left strip, default colours, left to right.
  EXPECT_COLOR(Ref(colors::StripFrom), shot.At(0, 200));
  EXPECT_COLOR(Ref(colors::StripTo), shot.At(7, 200));
  // Header: 32 bands over 32 rows, one colour per row.
  EXPECT_COLOR(Ref(kHeaderFrom), shot.At(100, 24));
  EXPECT_COLOR(Ref(kHeaderTo), shot.At(100, 55));
  EXPECT_COLOR(RGB(0x83, 0x83, 0x83), shot.At(100, 40));

  // A caption set later is painted over the bands, in the header's white font; the upper
  // half of the bar is dark, so white there is the text's.
  form->header.SetCaption(L"MMMM");
  const Snapshot withText(H(*form));
  int white = 0;
  // Covers the upper 16 rows of the bar. Their lightest band is row 15, where 15 * 255 / 31 gives
  // 123, far from white, so a white pixel cannot come from the gradient.
  for (int x = 8; x < 232; ++x)
    for (int y = 24; y < 40; ++y) white += withText.At(x, y) == Ref(colors::White);
  EXPECT_GT(white, 20);
}

TEST_F(WidgetPeerTest, ButtonFaceShowsItsState) {
  ShowForm();
  const HWND button = H(form->other);
  // Takes a new picture on each call, since a snapshot shows the state at the time it was made.
  // The point (2, 2) is near the corner, away from the centred caption.
  const auto face = [&] { return Snapshot(button).At(2, 2); };

  form->combo.SetFocus();
  EXPECT_COLOR(Ref(colors::SkyBlue), face()) << "rest";
  form->other.SetFocus();
  EXPECT_COLOR(Ref(colors::Aqua), face()) << "focused";
  SendMessageW(button, BM_SETSTATE, TRUE, 0);
  // The button still has the focus here, so this also fixes the order of precedence: pressed wins
  // over focused.
  EXPECT_COLOR(Ref(colors::Yellow), face()) << "pressed";
  SendMessageW(button, BM_SETSTATE, FALSE, 0);

  // The real pointer over the button makes it hot, leaving it ends that.
  RECT r{};
  GetWindowRect(button, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Hot wins over focused as well, as the focus has not moved. The system reports the pointer
  // through messages, hence the pumping.
  EXPECT_TRUE(PumpUntil([&] { return face() == GetSysColor(COLOR_HOTLIGHT); }))
      << "expected the hot colour, got " << Hex(face());
  SetCursorPos(r.right + 50, r.bottom + 50);
  EXPECT_TRUE(PumpUntil([&] { return face() != GetSysColor(COLOR_HOTLIGHT); }))
      << "expected the hot colour to go when the pointer leaves";

  // Disabled without a colour of its own: the rest face with greyed text.
  form->other.SetEnabled(false);
  const Snapshot disabled(button);
  EXPECT_COLOR(Ref(colors::SkyBlue), disabled.At(2, 2));
  EXPECT_GT(disabled.Count(GetSysColor(COLOR_GRAYTEXT)), 0);
}

TEST_F(WidgetPeerTest, DisabledTimeFieldShowsRedOnBlack) {
  auto& peer = static_cast<TimeEditPeer&>(PeerOf(form->time));
  form->time.SetValue(MakeTime(12, 34));
  form->time.SetEnabled(false);
  const auto fieldShown = [&] {
    // Reads the edit's own style bit, because the form is never shown in this test and
    // IsWindowVisible would be FALSE throughout.
    return (GetWindowLongPtrW(peer.Field(), GWL_STYLE) & WS_VISIBLE) != 0;
  };
  // While disabled, the edit is hidden and the container draws the digits itself, so the snapshots
  // are taken of the container.
  EXPECT_FALSE(fieldShown());
  const Snapshot off(H(form->time));
  EXPECT_COLOR(Ref(colors::Black), off.At(1, 1));
  EXPECT_GT(off.Count(Ref(colors::Red)), 30) << "the digits in red";

  form->time.SetEnabled(true);
  EXPECT_TRUE(fieldShown());
  const Snapshot on(H(form->time));
  EXPECT_COLOR(GetSysColor(COLOR_WINDOW), on.At(1, 1));
  EXPECT_EQ(0, on.Count(Ref(colors::Red)));
}

TEST_F(WidgetPeerTest, PointerOverAFieldGivesItTheHotBackground) {
  // A list box paints its field only while it is on the screen.
  ShowForm();
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();
  struct Case {
    const char* name;
    HWND pointed;  // the window the pointer goes to, at `at`
    POINT at;
    HWND painted;  // the window whose pixel at `probe` shows the background
    POINT probe;
  };
  // The time field's background is its container's.
  const Case cases[] = {
      {"time field, pointer on the container", H(form->time), {1, 1}, H(form->time), {1, 1}},
      {"time field, pointer on the edit", field, {20, 5}, H(form->time), {1, 1}},
      {"drop-down list", H(form->combo), {6, 6}, H(form->combo), {6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto probe = [&] { return Snapshot(c.painted).At(c.probe.x, c.probe.y); };
    // Parks the pointer away from the form and waits for the plain background, so that a hot state
    // left by the case before cannot pass for this one.
    SetCursorPos(1000, 700);
    EXPECT_TRUE(PumpUntil([&] { return probe() == GetSysColor(COLOR_WINDOW); }));
    POINT at = c.at;
    ClientToScreen(c.pointed, &at);
    SetCursorPos(at.x, at.y);
    EXPECT_TRUE(PumpUntil([&] { return probe() == Ref(colors::SkyBlue); }))
        << "expected the hot background, got " << Hex(probe());
    // A move that reaches the window while the pointer is elsewhere (as under a capture).
    SetCursorPos(1000, 700);
    SendMessageW(c.pointed, WM_MOUSEMOVE, 0, MAKELPARAM(c.at.x, c.at.y));
    // The pointer's real position has to decide, not the arrival of a move. Without that check the
    // field would turn hot with no leave message to end it.
    EXPECT_COLOR(GetSysColor(COLOR_WINDOW), probe());
  }
}

TEST_F(WidgetPeerTest, TextFieldsTakeTypingAndShowCodeTextSilently) {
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
  // Sent one at a time: the handler sets the x to 0, which discards it, and the a and b around it
  // must still arrive in both the model and the window.
  for (wchar_t ch : std::wstring(L"axb")) SendMessageW(H(text->line), WM_CHAR, ch, 0);
  EXPECT_EQ(L"ab", text->line.Text());
  EXPECT_EQ("ab", Text(H(text->line)));

  // Text from code: shown, no edit reported back, nothing sent twice.
  MessageLog log({{H(text->line), "line"}, {H(text->memo), "memo"}});
  text->line.SetText(L"C:\\sound.wav");
  text->memo.SetText(L"first\r\nsecond");
  // The log watches the two fields and not their form, so notifications to the form do not appear
  // in this list, unlike in ValuesSetFromCodeSendNoNotification.
  const std::vector<Sent> expected = {{H(text->line), WM_SETTEXT, 0},
                                      {H(text->memo), WM_SETTEXT, 0}};
  std::vector<Sent> got = log.Take();
  EXPECT_EQ(expected, got) << "expected " << log.Describe(expected) << ", got "
                           << log.Describe(got);
  EXPECT_EQ("first\r\nsecond", Text(H(text->memo)));
  EXPECT_EQ(2, SendMessageW(H(text->memo), EM_GETLINECOUNT, 0, 0));
  // The text of a field is reported under Prop::Caption. The peer has to find that the window
  // already shows it and send nothing, line breaks included.
  PeerOf(text->memo).Changed(Prop::Caption);
  got = log.Take();
  EXPECT_TRUE(got.empty()) << "expected nothing for the text it already shows, got "
                           << log.Describe(got);
}

TEST_F(WidgetPeerTest, CheckBoxesShowTheModelsState) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  text->Show();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*text); }));
  std::vector<std::string> clicks;
  // box is captured by value, because the loop variable is gone by the time a click runs the
  // handler; clicks is captured by reference and outlives the loop.
  for (CheckBox* box : {&text->repeat, &text->radioA, &text->radioB})
    box->OnClick = [&clicks, box] { clicks.push_back(box->Name()); };
  const auto checked = [](const CheckBox& box) {
    return SendMessageW(H(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
  };

  // From code: shown without a click.
  text->repeat.SetChecked(true);
  EXPECT_TRUE(checked(text->repeat));
  EXPECT_TRUE(clicks.empty());

  struct Case {
    const char* name;
    CheckBox* clicked;
    bool repeat, a, b;  // what the model and the boxes hold afterwards
  };
  // Starts from the checked state set above, and each case continues from the one before. The last
  // clicks a radio button that is already checked: the state stays, but the click is still
  // reported.
  const Case cases[] = {
      {"check box off", &text->repeat, false, false, false},
      {"check box on", &text->repeat, true, false, false},
      {"first radio", &text->radioA, true, true, false},
      {"second radio clears the first", &text->radioB, true, false, true},
      {"a checked radio stays checked", &text->radioB, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    SendMessageW(H(*c.clicked), BM_CLICK, 0, 0);
    // One name is expected, that of the box clicked. The radio button cleared along with it must
    // not report a click of its own.
    EXPECT_EQ(std::vector<std::string>{c.clicked->Name()}, clicks);
    EXPECT_EQ(c.repeat, text->repeat.Checked());
    EXPECT_EQ(c.a, text->radioA.Checked());
    EXPECT_EQ(c.b, text->radioB.Checked());
    EXPECT_EQ(c.repeat, checked(text->repeat));
    EXPECT_EQ(c.a, checked(text->radioA));
    EXPECT_EQ(c.b, checked(text->radioB));
  }
}

TEST_F(WidgetPeerTest, LabelShowsItsCaptionWithAShadowAndKeepsItsPresses) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  EXPECT_EQ("Static", ClassOf(H(text->label)));
  EXPECT_EQ("Note", Text(H(text->label)));
  text->label.SetCaption(L"Hatırlatma Notu");
  EXPECT_EQ("Hatırlatma Notu", Text(H(text->label)));

  const Snapshot shot(H(text->label));
  // The bottom right corner, which the caption drawn from the left does not cover.
  EXPECT_COLOR(Ref(colors::White), shot.At(119, 19)) << "the form's background";
  EXPECT_GT(shot.Count(Ref(colors::Navy)), 10) << "the shadow";

  int formPresses = 0;
  int labelPresses = 0;
  text->OnMouseDown = [&](int) { ++formPresses; };
  text->label.OnMouseDown = [&](int) { ++labelPresses; };
  SendMessageW(H(text->label), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(H(text->label), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  // A press on the label must not be counted for the form as well, although the label is a child
  // lying on it.
  EXPECT_EQ(1, labelPresses);
  EXPECT_EQ(0, formPresses);
}

TEST_F(WidgetPeerTest, HintsAreBalloonsFollowingThePointerAndTheModel) {
  ShowForm();
  HintController& hints = layer.WindowOf(*form)->Hints();
  const auto pointAt = [&](HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  // A spot near the bottom right corner of the screen, away from the controls under test.
  const auto park = [&] {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
  };
  // Asks for the window on each call, since it is created late. No window and a hidden one both
  // give an empty string, so one comparison covers text and visibility.
  const auto shown = [&]() -> std::string {
    const HWND balloon = hints.hwnd();
    return balloon && IsWindowVisible(balloon) ? Text(balloon) : "";
  };
  constexpr DWORD kDeadline = 5000;

  // No balloon window until the pointer comes to a control with a hint.
  pointAt(H(form->other));
  // Tooltips wait for about the double-click time before they appear, so three times that is
  // enough to show that none is coming.
  Pump(3 * GetDoubleClickTime());
  EXPECT_FALSE(hints.hwnd()) << "made for a control without a hint";

  pointAt(H(form->start));
  EXPECT_TRUE(PumpUntil([&] { return shown() == "Starts it"; }, kDeadline)) << shown();
  const HWND balloon = hints.hwnd();
  EXPECT_NE(balloon, GetActiveWindow()) << "a balloon takes no activation";
  EXPECT_TRUE(GetWindowLongPtrW(balloon, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // A new text shows at once; no text puts it away.
  form->start.SetHint(L"Stops it");
  // There is no pumping between the change and the check, so the new text has to be in the balloon
  // when SetHint returns.
  EXPECT_EQ("Stops it", shown());
  form->start.SetHint(L"");
  EXPECT_EQ("", shown());

  // Another control's hint; a press on the control puts it away until the pointer leaves.
  pointAt(H(form->combo));
  EXPECT_TRUE(PumpUntil([&] { return shown() == "Pick one"; }, kDeadline)) << shown();
  MSG press{};
  press.hwnd = H(form->combo);
  press.message = WM_LBUTTONDOWN;
  // The press is given to the hint controller directly and is not sent to the list, which
  // therefore does not drop down over the balloon.
  hints.Relay(press);
  EXPECT_EQ("", shown());
  Pump(3 * GetDoubleClickTime());
  EXPECT_EQ("", shown()) << "back while the pointer rests after a press";

  // Leaving for a place that is no window of the program closes it too.
  park();
  // Gives the controller time to notice that the pointer has left, which lifts the block set by
  // the press. Going straight back would still count as the same stay.
  Pump(300);
  pointAt(H(form->combo));
  EXPECT_TRUE(PumpUntil([&] { return shown() == "Pick one"; }, kDeadline)) << shown();
  park();
  EXPECT_TRUE(PumpUntil([&] { return shown().empty(); }, kDeadline)) << shown();
}

}  // namespace
}  // namespace nf::widgets::win32
