#include "widgets/win32/TimeField.h"

#include <algorithm>
#include <cwchar>

#include "platform/Error.h"
#include "widgets/Form.h"
#include "widgets/win32/ApplyToWindow.h"

namespace nf::widgets::win32 {

AccessibleFacts TimeFieldFacts(const TimeEdit& time, HWND field) {
  AccessibleFacts facts = FactsOf(time);
  facts.leaf = true;
  if (time.Enabled()) facts.stateOn |= STATE_SYSTEM_FOCUSABLE;
  if (GetFocus() == field) facts.stateOn |= STATE_SYSTEM_FOCUSED;
  return facts;
}

namespace {

// The control characters the keyboard sends with Ctrl held, and Backspace.
constexpr wchar_t kCtrlA = 0x01;
constexpr wchar_t kCtrlC = 0x03;
constexpr wchar_t kBackspace = L'\b';
constexpr wchar_t kCtrlV = 0x16;
constexpr wchar_t kCtrlX = 0x18;
constexpr wchar_t kCtrlZ = 0x1A;

// A time is five characters: what is much longer is refused unread.
constexpr size_t kLongestRead = 64;

// Text that comes in at once (a paste, inserted text), from `chars` of which at most `room`
// may be read. Text that runs on past the longest read is none at all, never its beginning:
// a time followed by a long tail is no time.
std::wstring WholeOrNothing(const wchar_t* chars, size_t room) {
  if (!chars) return {};
  const size_t length = wcsnlen(chars, std::min(room, kLongestRead + 1));
  if (length > kLongestRead) return {};
  return std::wstring(chars, length);
}

}  // namespace

TimeField::TimeField(TimeEdit& time, PeerHost& host, PointerWatcher& pointer)
    : Window(time.Owner().App()), time_(time), host_(host), pointer_(pointer) {}

void TimeField::Make(const std::wstring& text, HWND container) {
  if (!CreateSystemControl(0, L"EDIT", text.c_str(),
                           WS_CHILD | WS_VISIBLE | ES_CENTER | ES_AUTOHSCROLL, 0, 0, 0, 0,
                           container, reinterpret_cast<HMENU>(1)))
    throw Error(L"Cannot create the time field");
  SendMessageW(hwnd(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

bool TimeField::ShowText(const std::wstring& text) {
  if (WindowText(hwnd()) == text) return false;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  applying_ = true;
  SetWindowTextW(hwnd(), text.c_str());
  applying_ = false;
  const DWORD length = static_cast<DWORD>(text.size());
  SendMessageW(hwnd(), EM_SETSEL, std::min(start, length), std::min(end, length));
  return true;
}

void TimeField::Changed() {
  if (!applying_) time_.UserEdited(WindowText(hwnd()));
}

bool TimeField::HourPart() const {
  return SelectionStart() < 3;  // "HH:MM": the caret before the colon's right side
}

void TimeField::Spin(int steps) { time_.UserSpin(steps, HourPart()); }

LRESULT TimeField::TextFromOutside(LPARAM lParam) {
  const auto* text = reinterpret_cast<const wchar_t*>(lParam);
  // Checked before either window sees it: a text that is no time, however long, is never
  // laid out. A time taken comes back to both windows through the model.
  return time_.TextFromOutside(text ? text : L"") ? TRUE : FALSE;
}

int TimeField::SelectionStart() const {
  DWORD start = 0;
  SendMessageW(hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void TimeField::PlaceCaret() {
  const int caret = time_.Caret();
  SendMessageW(hwnd(), EM_SETSEL, caret, caret);
}

void TimeField::Paste() {
  std::wstring text;
  if (OpenClipboard(hwnd())) {
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      // Another program's data need not end in a null: read no further than it reaches.
      const size_t room = GlobalSize(data) / sizeof(wchar_t);
      if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
        text = WholeOrNothing(chars, room);
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
  }
  if (time_.UserPastes(text)) PlaceCaret();
}

void TimeField::Cut() {
  // What is selected goes to the clipboard; the text stays, since a time cannot lose digits.
  Default(WM_COPY, 0, 0);
  time_.UserDeletes();
}

bool TimeField::TakeChar(wchar_t key) {
  switch (key) {
    case kCtrlA:
      SendMessageW(hwnd(), EM_SETSEL, 0, -1);
      time_.UserMovedCaret();
      return false;
    case kCtrlC:  // the EDIT copies
      return true;
    case kCtrlV:
      Paste();
      return false;
    case kCtrlX:
      Cut();
      return false;
    case kCtrlZ:
      time_.UserUndo();
      return false;
    case kBackspace:
      if (time_.UserBackspace()) PlaceCaret();
      return false;
    default:
      break;
  }
  // Enter, Escape, Tab and the other control codes insert nothing; the EDIT ignores them.
  if (key < L' ') return true;
  if (time_.UserTypes(key, SelectionStart())) PlaceCaret();
  return false;
}

bool TimeField::TakeKey(WPARAM key) {
  switch (key) {
    case VK_UP:
    case VK_DOWN:
      Spin(key == VK_UP ? 1 : -1);
      return false;
    case VK_DELETE:
      // Shift+Delete is cut; Delete alone would remove digits.
      if (GetKeyState(VK_SHIFT) < 0) {
        Cut();
      } else {
        time_.UserDeletes();
      }
      return false;
    case VK_INSERT:
      if (GetKeyState(VK_SHIFT) < 0) {
        Paste();
        return false;
      }
      return true;  // Ctrl+Insert copies
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
      time_.UserMovedCaret();
      return true;
    default:
      return true;
  }
}

LRESULT TimeField::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (!TakeKey(wParam)) return 0;
      break;
    case WM_CHAR:
    case WM_IME_CHAR:
      if (!TakeChar(static_cast<wchar_t>(wParam))) return 0;
      break;
    case WM_PASTE:
      Paste();
      return 0;
    case WM_CUT:
      Cut();
      return 0;
    case WM_CLEAR:
      time_.UserDeletes();
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      time_.UserUndo();
      return TRUE;
    case EM_REPLACESEL: {
      // Inserted text, as dictation tools send it: read as a paste.
      const auto* text = reinterpret_cast<const wchar_t*>(lParam);
      if (time_.UserPastes(WholeOrNothing(text, kLongestRead + 1))) PlaceCaret();
      return 0;
    }
    case WM_SETTEXT:
      if (applying_) break;
      return TextFromOutside(lParam);
    case WM_SETFOCUS: {
      const LRESULT r = Default(message, wParam, lParam);
      host_.ControlFocused(time_);
      return r;
    }
    case WM_KILLFOCUS: {
      const LRESULT r = Default(message, wParam, lParam);
      host_.ControlLostFocus(reinterpret_cast<HWND>(wParam));
      return r;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      pointer_.PointerAt(hwnd(), message);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      time_.UserMovedCaret();
      time_.UserMouseDown(PressedButton(message));
      break;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace nf::widgets::win32
