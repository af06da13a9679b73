// Form windows: made, shown, owned, moved and closed as their models say; the modal loop.
#include "win/PeerFixture.h"

namespace nf::widgets::win32 {
namespace {

class FormWindowTest : public PeerTest {};

TEST_F(FormWindowTest, ApplicationWindowHearsTheBroadcastItListensFor) {
  int heard = 0;
  // Without a message (registering failed) nothing counts as one, WM_NULL included.
  layer.OnBroadcast(0, [&] { ++heard; });
  SendMessageW(layer.ApplicationWindow(), WM_NULL, 0, 0);
  EXPECT_EQ(0, heard);

  const UINT summons = RegisterWindowMessageW(L"Nightfold-test-summons");
  layer.OnBroadcast(summons, [&] { ++heard; });
  PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"Nightfold-test-other"), 0, 0);
  PostMessageW(HWND_BROADCAST, summons, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return heard > 0; })) << "the summons not heard";
  Pump(100);
  EXPECT_EQ(1, heard) << "expected the summons once and nothing for the other message";
}

// A second start sends the summons and learns from the answer whether a running copy heard
// it: the window that listens answers with its own value, one that does not answers 0.
TEST_F(FormWindowTest, ApplicationWindowAnswersTheSummonsItListensFor) {
  int heard = 0;
  const UINT summons = RegisterWindowMessageW(L"Nightfold-test-summons-sent");
  layer.OnBroadcast(summons, [&] { ++heard; });
  const HWND app = layer.ApplicationWindow();
  EXPECT_EQ(0x4E46, SendMessageW(app, summons, 0, 0));
  EXPECT_EQ(1, heard);
  EXPECT_EQ(0, SendMessageW(app, RegisterWindowMessageW(L"Nightfold-test-other-sent"), 0, 0));
  EXPECT_EQ(1, heard);
  wchar_t name[32] = {};
  GetClassNameW(app, name, 32);
  EXPECT_EQ(std::wstring(L"TApplication"), name) << "the class a second start looks for";
}

TEST_F(FormWindowTest, FormWindowIsABorderlessOwnedPopupFollowingTheModel) {
  const HWND hwnd = H(*form);
  const HWND appWindow = layer.ApplicationWindow();
  ASSERT_TRUE(hwnd);
  ASSERT_TRUE(appWindow);
  EXPECT_EQ("FormMain", Text(hwnd));
  EXPECT_EQ("TFormMain", ClassOf(hwnd));
  EXPECT_EQ("Nightfold", Text(appWindow));
  EXPECT_EQ(appWindow, GetWindow(hwnd, GW_OWNER)) << "forms belong to the application window";
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
  EXPECT_FALSE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(240, client.right);
  EXPECT_EQ(300, client.bottom);

  // Created hidden; the application window is listed only while a form is shown.
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_FALSE(IsWindowVisible(appWindow));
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
  EXPECT_EQ(70, form->Bounds().left);
  EXPECT_EQ(80, form->Bounds().top);

  form->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(hwnd));
  form->SetEnabled(true);
  EXPECT_TRUE(IsWindowEnabled(hwnd));

  form->Hide();
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_FALSE(IsWindowVisible(appWindow));
}

TEST_F(FormWindowTest, StayOnTopFormIsTopmost) {
  DialogForm* dialog = nullptr;
  CreateWithWindows(dialog);
  EXPECT_TRUE(GetWindowLongPtrW(H(*dialog), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(FormWindowTest, ShowingAShownFormBringsItToTheFront) {
  DialogForm* dialog = nullptr;
  CreateWithWindows(dialog);
  ShowForm();
  dialog->Show();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*dialog); }));
  form->Show();
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*form); }))
      << "expected the main form in front, got the window \"" << Text(GetActiveWindow()) << "\"";
  EXPECT_TRUE(IsWindowVisible(H(*dialog))) << "the other form stays shown";
}

TEST_F(FormWindowTest, CloseRequestsGoToTheModel) {
  ShowForm();
  bool refuse = true;
  int closes = 0;
  form->OnClose = [&] {
    ++closes;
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
  EXPECT_EQ(0, quitCode) << "the main form's close ends the message loop";
}

// A form after the main one gets its windows only when first shown or when its handle is
// asked for; they then show what the model was given meanwhile.
TEST_F(FormWindowTest, LaterFormsWindowsAreMadeWhenFirstNeeded) {
  enum class Window { Hidden, Visible };
  struct Case {
    const char* name;
    void (*need)(TextForm&);
    Window window;
  };
  const Case cases[] = {
      {"shown", [](TextForm& f) { f.Show(); }, Window::Visible},
      {"handle asked for", [](TextForm& f) { (void)f.Handle(); }, Window::Hidden},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextForm* text = nullptr;
    app.CreateForm(text);
    EXPECT_EQ(0u, text->label.Handle()) << "windows made before they were needed";
    text->label.SetCaption(L"Meanwhile");
    text->MoveTo(10, 20);
    c.need(*text);
    const HWND hwnd = H(*text);
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(c.window == Window::Visible, IsWindowVisible(hwnd) != FALSE) << "visible";
    EXPECT_EQ("Meanwhile", Text(H(text->label)));
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(10, r.left);
    EXPECT_EQ(20, r.top);
    EXPECT_EQ(hwnd, H(*text)) << "made a second time";
    text->Hide();
  }
}

TEST_F(FormWindowTest, ModalShowRunsItsLoopUntilClosedFromInside) {
  DialogForm* dialog = nullptr;
  CreateWithWindows(dialog);
  ShowForm();
  const HWND main = H(*form);

  // A watchdog keeps a broken loop from hanging the run.
  static bool watchdogFired;
  static DialogForm* watched;
  watchdogFired = false;
  watched = dialog;
  const UINT_PTR watchdog = SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) {
    watchdogFired = true;
    watched->Close();
  });

  BOOL mainEnabledInside = TRUE;
  BOOL dialogShownInside = FALSE;
  dialog->OnShow = [&] { PostMessageW(H(*dialog), WM_CLOSE, 0, 0); };
  dialog->OnClose = [&] {
    mainEnabledInside = IsWindowEnabled(main);
    dialogShownInside = IsWindowVisible(H(*dialog));
  };
  dialog->ShowModal();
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

TEST_F(FormWindowTest, ModalLoopLeavesOnQuitAndKeepsTheQuitRequest) {
  DialogForm* dialog = nullptr;
  CreateWithWindows(dialog);
  ShowForm();
  dialog->OnShow = [] { PostQuitMessage(7); };
  dialog->ShowModal();
  EXPECT_TRUE(IsWindowEnabled(H(*form)));
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
      << "the quit request is posted again for the outer loop";
  EXPECT_EQ(7u, msg.wParam);
}

TEST_F(FormWindowTest, PressesGoToTheHeaderOrTheForm) {
  std::vector<std::string> got;
  form->OnMouseDown = [&](int button) { got.push_back("form " + std::to_string(button)); };
  form->header.OnMouseDown = [&](int button) { got.push_back("header " + std::to_string(button)); };
  form->label.OnMouseDown = [&](int button) { got.push_back("label " + std::to_string(button)); };
  struct Case {
    const char* name;
    UINT message;
    int x, y;
    std::string expected;
  };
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

TEST_F(FormWindowTest, SettingsChangeReachesEveryChildWindowOnce) {
  const std::vector<std::pair<HWND, std::string>> children = {{H(form->combo), "combo"},
                                                              {H(form->time), "time"},
                                                              {H(form->start), "start"},
                                                              {H(form->other), "other"}};
  MessageLog log(children);
  SendMessageW(H(*form), WM_SETTINGCHANGE, 0, 0);
  const std::vector<Sent> got = log.Take();
  for (const auto& [hwnd, name] : children) {
    SCOPED_TRACE(name);
    EXPECT_EQ(1, std::count(got.begin(), got.end(), Sent{hwnd, WM_SETTINGCHANGE, 0}))
        << "got " << log.Describe(got);
  }
}

}  // namespace
}  // namespace nf::widgets::win32
