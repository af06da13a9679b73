#pragma once

// What the tests of the native peers share: forms with one control of each kind, a log of the
// messages the controls are sent, and a fixture that makes the main test form's windows.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

constexpr Color kStripFrom = colors::Red;
constexpr Color kStripTo = colors::Navy;
constexpr Color kHeaderFrom = colors::Black;
constexpr Color kHeaderTo = colors::White;

// One control of each kind the layer makes a window for, plus painted ones.
class TestForm : public Form {
 public:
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
    SetTabOrder({&combo, &time, &start, &other});
  }

  Strip& top;
  Strip& left;
  HeaderBar& header;
  PaintedText& label;
  ComboBox& combo;
  TimeEdit& time;
  Button& start;
  Button& other;
};

class MainForm : public TestForm {
 public:
  explicit MainForm(widgets::Application& app) : TestForm(app, "FormMain") {}
};

class DialogForm : public TestForm {
 public:
  explicit DialogForm(widgets::Application& app) : TestForm(app, "FormDialog", true) {}
};

// The controls of the options window's kinds.
class TextForm : public Form {
 public:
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

inline std::string Text(HWND hwnd) { return test::Narrow(WindowText(hwnd)); }

inline std::string ClassOf(HWND hwnd) {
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
  friend bool operator==(const Sent&, const Sent&) = default;
};

inline std::string MessageName(UINT message) {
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
    default: {
      std::ostringstream hex;
      hex << "0x" << std::hex << std::uppercase << message;
      return hex.str();
    }
  }
}

// How a failed comparison shows a message: its window, its name and its detail.
inline void PrintTo(const Sent& s, std::ostream* os) {
  *os << "{window 0x" << std::hex << reinterpret_cast<std::uintptr_t>(s.hwnd) << std::dec << ", "
      << MessageName(s.message) << ", " << s.detail << "}";
}

// Records the messages sent to a set of windows on this thread that change what a control
// holds or tell a parent about it.
class MessageLog {
 public:
  explicit MessageLog(std::vector<std::pair<HWND, std::string>> windows)
      : windows_(std::move(windows)) {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &MessageLog::Hook, nullptr, GetCurrentThreadId());
  }
  ~MessageLog() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  std::vector<Sent> Take() { return std::exchange(sent_, {}); }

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
  std::string NameOf(HWND hwnd) const {
    for (const auto& [h, name] : windows_)
      if (h == hwnd) return name;
    return "?";
  }

  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && current_) {
      const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
      current_->Record(*cwp);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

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
        sent_.push_back({m.hwnd, m.message, static_cast<long>(m.wParam)});
        break;
      case WM_COMMAND:
        // Only the notifications that the peers act on.
        switch (HIWORD(m.wParam)) {
          case BN_CLICKED:
          case CBN_SELCHANGE:
          case EN_CHANGE:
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

  static inline MessageLog* current_ = nullptr;
  std::vector<std::pair<HWND, std::string>> windows_;
  std::vector<Sent> sent_;
  HHOOK hook_ = nullptr;
};

// The test form, made as the application's main form before each test; each file runs its
// tests as a suite of its own derived from this one.
class PeerTest : public test::LayerTest {
 protected:
  void SetUp() override {
    app.SetTitle(L"Nightfold");
    app.CreateForm(form);
  }

  void ShowForm() {
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*form); }))
        << "expected the shown form to become active";
  }

  ChildPeer& PeerOf(Control& c) { return *static_cast<ChildPeer*>(c.Peer()); }

  MainForm* form = nullptr;
};

}  // namespace nf::widgets::win32
