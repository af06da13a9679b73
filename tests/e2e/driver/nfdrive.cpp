// nfdrive: drives another process's windows from outside, for the end-to-end scenarios.
// Run it in the same Wine prefix as the program under test. Run without arguments for usage.
//
// Exit codes: 0 success, 1 a check failed or a window was not found (message on stderr),
// 2 bad usage. Text is read and printed as UTF-8; arguments arrive as UTF-16 through wmain.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Runs one command per process: wmain looks the name up in kCommands, checks the argument count
// and calls the entry's function, whose return value becomes the exit code. Commands turn
// selectors into window handles through Match, then read state from those windows or send them
// messages and input. Handles are looked up afresh in each run, so nothing carries over between
// calls but the state of the target program. A failed check or lookup goes through Fail, which
// ends the process on the spot, so code after a Require call can rely on a valid result. Waiting
// is done by polling in WaitFor.
constexpr DWORD kDefaultTimeoutMs = 10000;
// Pause between two checks in WaitFor; a change can be noticed about this much late. startup-time
// passes a shorter one because it measures the delay itself.
constexpr DWORD kPollMs = 20;
// Long enough for a handler that returns; short enough not to stall on one that opens a
// modal window (the click still lands, the handler just has not finished yet).
constexpr UINT kSendTimeoutMs = 500;

// Converts in two passes: the first call only measures, the second fills the string. The length is
// passed explicitly, so no terminator is counted: a single U+00E9 gives n = 2 and a two-byte
// string. Empty input returns early because WideCharToMultiByte treats a length of 0 as an error.
std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

// Written as raw bytes: Wine hands them to the Unix pipe unchanged, so the shell sees UTF-8
// whatever the console code page is.
void Write(HANDLE h, const std::wstring& w) {
  std::string s = Utf8(w);
  DWORD written = 0;
  WriteFile(h, s.data(), static_cast<DWORD>(s.size()), &written, nullptr);
}
void Out(const std::wstring& w) { Write(GetStdHandle(STD_OUTPUT_HANDLE), w + L"\n"); }
void Err(const std::wstring& w) { Write(GetStdHandle(STD_ERROR_HANDLE), L"nfdrive: " + w + L"\n"); }

// ExitProcess runs no destructors of the callers' locals, so anything that must be released or
// stopped, such as a started process, has to be dealt with before calling this. Being noreturn, it
// lets commands end in Fail without a return value.
[[noreturn]] void Fail(const std::wstring& w) {
  Err(w);
  ExitProcess(1);
}

std::wstring ClassOf(HWND h) {
  wchar_t buf[256] = {};
  GetClassNameW(h, buf, 256);
  return buf;
}

// Cross-process WM_GETTEXT: GetWindowTextW would return the caption stored by the system,
// which for edit controls of another process is not what the user sees.
std::wstring TextOf(HWND h) {
  // Both sends carry a time limit, so a hung target costs a bounded wait and not a stuck scenario.
  // If the length query gets no answer the text counts as empty, which callers can't tell from a
  // window without text.
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &len)) {
    return {};
  }
  // One more character than the reported length, for the terminator WM_GETTEXT writes.
  std::wstring buf(len + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(h, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()),
                      SMTO_ABORTIFHUNG, 2000, &got);
  // The count returned excludes the terminator, so a text of 3 characters shrinks the buffer from
  // 4 to 3. The other branch keeps the size within the buffer if the window answers with a larger
  // number.
  buf.resize(got < buf.size() ? got : buf.size() - 1);
  return buf;
}

// Buttons show "&Yes" where the user reads "Yes": a lookup by either spelling matches.
std::wstring StripAmpersands(const std::wstring& s) {
  std::wstring r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'&') {
      // A doubled ampersand stands for a literal one: the second is kept and skipped over, so
      // "Save && E&xit" becomes "Save & Exit". A lone ampersand is dropped.
      if (i + 1 < s.size() && s[i + 1] == L'&') r += s[++i];
      continue;
    }
    r += s[i];
  }
  return r;
}

// Keeps a text on one line and free of tabs, so that it can be the last field of a tab-separated
// record. The backslash is escaped too; otherwise a real tab and the two characters "\t" would
// print the same.
std::wstring Escape(const std::wstring& s) {
  std::wstring r;
  for (wchar_t c : s) {
    switch (c) {
      case L'\\':
        r += L"\\\\";
        break;
      case L'\t':
        r += L"\\t";
        break;
      case L'\n':
        r += L"\\n";
        break;
      case L'\r':
        r += L"\\r";
        break;
      default:
        r += c;
    }
  }
  return r;
}

bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.rfind(prefix, 0) == 0; }

std::vector<HWND> TopLevels() {
  // The captureless lambda serves as the C callback, and the vector travels through the LPARAM.
  // Returning TRUE keeps the enumeration going.
  std::vector<HWND> all;
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

// All descendants in the order EnumChildWindows gives (creation order, depth first).
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

// Window specifiers, for top-level windows and children alike:
//   class:NAME      first window of that class        class:NAME#K   the K-th (from 0)
//   #N              the N-th child (children only)    id:N           control id (children)
//   anything else   the window text, with or without '&' mnemonics
HWND Match(const std::vector<HWND>& candidates, const std::wstring& selector, bool prefer_visible) {
  // The selector's form decides what is compared: a class name, a position, a control id or the
  // text. An index is settled at once; the other forms scan the candidates in the order given.
  std::wstring cls;
  long nth = 0;
  if (StartsWith(selector, L"class:")) {
    cls = selector.substr(6);
    size_t hash = cls.rfind(L'#');
    if (hash != std::wstring::npos) {
      // "class:Edit#2" leaves cls as "Edit" and nth as 2. Without a number nth stays 0, the first
      // window of the class.
      nth = std::wcstol(cls.c_str() + hash + 1, nullptr, 10);
      cls.resize(hash);
    }
  } else if (StartsWith(selector, L"#")) {
    long i = std::wcstol(selector.c_str() + 1, nullptr, 10);
    return i >= 0 && static_cast<size_t>(i) < candidates.size() ? candidates[i] : nullptr;
  }
  // Base 0 lets the id be written in decimal or as hex with 0x, so "id:0x10" means 16. The value
  // -1 marks a selector that is not an id.
  long want_id = StartsWith(selector, L"id:") ? std::wcstol(selector.c_str() + 3, nullptr, 0) : -1;

  HWND hidden_match = nullptr;
  for (HWND h : candidates) {
    bool hit;
    if (!cls.empty()) {
      // The counter is only touched when the class matches, thanks to the short-circuit. With nth
      // at 2, the first two Edit windows bring it down to 0 and the third is the hit.
      hit = _wcsicmp(ClassOf(h).c_str(), cls.c_str()) == 0 && nth-- == 0;
    } else if (want_id >= 0) {
      hit = GetDlgCtrlID(h) == want_id;
    } else {
      // Fetching the text sends messages to each candidate, so it is left to the last case, where
      // it is needed. The raw text is tried first, then the one without mnemonics.
      std::wstring text = TextOf(h);
      hit = text == selector || StripAmpersands(text) == selector;
    }
    if (!hit) continue;
    if (!prefer_visible || IsWindowVisible(h)) return h;
    // A hidden hit is held back while the scan looks for a shown one; the first of them is
    // returned if none turns up.
    if (!hidden_match) hidden_match = h;
  }
  return hidden_match;
}

// A top-level window that is shown wins over a hidden one of the same name, so the
// program's hidden owner window never shadows the real one.
HWND FindTop(const std::wstring& selector) { return Match(TopLevels(), selector, true); }

// Serves the waiting commands: a window that exists but is hidden counts as absent, so wait-gone
// is satisfied by hiding as well as by destruction.
HWND FindVisibleTop(const std::wstring& selector) {
  HWND h = FindTop(selector);
  return h && IsWindowVisible(h) ? h : nullptr;
}

HWND RequireTop(const std::wstring& selector) {
  HWND h = FindTop(selector);
  if (!h) Fail(L"expected a top-level window \"" + selector + L"\", got none");
  return h;
}

HWND RequireChild(HWND top, const std::wstring& top_selector, const std::wstring& selector) {
  // Visibility plays no part for children: the first match in enumeration order wins, so hidden
  // controls can be addressed and checked too.
  HWND h = Match(Children(top), selector, false);
  if (!h) Fail(L"expected a child \"" + selector + L"\" in \"" + top_selector + L"\", got none");
  return h;
}

// Resolves "<top> [child]" arguments; an absent or empty child means the top-level itself.
HWND Target(const std::vector<std::wstring>& a, size_t top_at, size_t child_at) {
  // The top-level window is resolved first and must exist even when a child is named. Callers pass
  // the positions of both arguments in their own list.
  HWND top = RequireTop(a[top_at]);
  if (child_at < a.size() && !a[child_at].empty()) return RequireChild(top, a[top_at], a[child_at]);
  return top;
}

DWORD TimeoutArg(const std::vector<std::wstring>& a, size_t at) {
  // Text that is not a number parses as 0, which makes WaitFor check exactly once.
  return at < a.size() ? static_cast<DWORD>(std::wcstoul(a[at].c_str(), nullptr, 10))
                       : kDefaultTimeoutMs;
}

template <typename Pred>
bool WaitFor(DWORD timeout_ms, Pred pred, DWORD poll_ms = kPollMs) {
  // The condition is tested before the clock, so a timeout of 0 still gets one check. The limit is
  // not strict: time spent inside the condition and the last sleep come on top.
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  for (;;) {
    if (pred()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(poll_ms);
  }
}

std::wstring Num(long long v) { return std::to_wstring(v); }

std::wstring RectText(const RECT& r) {
  return Num(r.left) + L" " + Num(r.top) + L" " + Num(r.right - r.left) + L" " +
         Num(r.bottom - r.top);
}

// Rectangle of a child in its top-level window's client coordinates, which is how the
// forms' layouts are written.
RECT RectInTop(HWND top, HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  // The RECT is passed as two points, so both corners move from screen to client coordinates. With
  // the client origin at (100, 120), a child at (110, 150)-(210, 175) becomes (10, 30)-(110, 55),
  // which RectText prints as 10 30 100 25.
  MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Shared by list-children and find-child so both print the same fields in the same order. Scripts
// split on the tabs; the text comes last and is escaped.
std::wstring ChildLine(HWND top, HWND h, size_t index) {
  return L"#" + Num(static_cast<long long>(index)) + L"\t" + ClassOf(h) + L"\t" +
         Num(GetDlgCtrlID(h)) + L"\t" + Num(IsWindowEnabled(h) ? 1 : 0) + L"\t" +
         Num(IsWindowVisible(h) ? 1 : 0) + L"\t" + RectText(RectInTop(top, h)) + L"\t" +
         Escape(TextOf(h));
}

void Click(HWND h) {
  DWORD_PTR res = 0;
  // The result is ignored on purpose: running out of time is normal when the handler opens a modal
  // window, and must not fail the command.
  SendMessageTimeoutW(h, BM_CLICK, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &res);
}

// For controls that are not standard buttons: the press and release a mouse would cause,
// posted at the control's centre without moving the real pointer.
void PostLeftClick(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  // Mouse messages carry client coordinates, x in the low word and y in the high one; a control of
  // 100 by 30 is clicked at (50, 15). Both messages are posted, so this returns before the control
  // has handled them.
  LPARAM at = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
  PostMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(h, WM_LBUTTONUP, 0, at);
}

// Real input: the pointer moves to the control's centre and clicks, as a user would.
void MouseClick(HWND top, HWND h) {
  // Real input goes to whatever lies under the pointer, so the window is asked to the front before
  // the position is used.
  SetForegroundWindow(top);
  RECT r{};
  GetWindowRect(h, &r);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  const int w = GetSystemMetrics(SM_CXSCREEN), hgt = GetSystemMetrics(SM_CYSCREEN);
  INPUT in[3] = {};
  for (INPUT& i : in) {
    i.type = INPUT_MOUSE;
    // Absolute mouse input spans 0 to 65535 across the primary screen, whatever its resolution. On
    // a width of 1920, x = 960 gives (960 * 65535 + 960) / 1919 = 32785. Adding half the width
    // rounds the division instead of cutting it off.
    i.mi.dx = static_cast<LONG>((x * 65535LL + w / 2) / (w - 1));
    i.mi.dy = static_cast<LONG>((y * 65535LL + hgt / 2) / (hgt - 1));
    i.mi.dwFlags = MOUSEEVENTF_ABSOLUTE;
  }
  in[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
  in[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  in[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  // Move, press and release go in one call so that no other input can slip in between them.
  // SendInput returns how many events it inserted, and anything short of three is a failure.
  if (SendInput(3, in, sizeof(INPUT)) != 3) Fail(L"SendInput failed");
}

// "#32770" is the system's class for dialogs, message boxes included, so the caption has to tell
// them apart.
bool IsDialogBox(HWND h) { return ClassOf(h) == L"#32770" && IsWindowVisible(h); }

HWND WaitMessageBox(const std::wstring& caption, DWORD timeout) {
  HWND found = nullptr;
  WaitFor(timeout, [&] {
    for (HWND h : TopLevels()) {
      // The caption must match exactly; the selector forms of Match are not understood here. The
      // cheap class check comes first, so only dialogs are asked for their text.
      if (IsDialogBox(h) && TextOf(h) == caption) {
        found = h;
        return true;
      }
    }
    return false;
  });
  if (!found) Fail(L"expected a message box \"" + caption + L"\", got none");
  return found;
}

// The message text of a message box is its static control with id 0xFFFF.
std::wstring MessageBoxText(HWND box) {
  for (HWND c : Children(box)) {
    if (_wcsicmp(ClassOf(c).c_str(), L"Static") == 0 && GetDlgCtrlID(c) == 0xFFFF) {
      return TextOf(c);
    }
  }
  return {};
}

struct Command {
  const wchar_t* name;
  // Arguments required after the command name. wmain checks this before the call, so a command may
  // index that many without a test of its own; optional ones need a size check, as in Target and
  // TimeoutArg.
  size_t min_args;
  const wchar_t* usage;
  int (*run)(const std::vector<std::wstring>& a);
};

// Returns int so that a command can hand its result straight on as the exit code. It comes back
// only when the texts are equal; a difference ends the process with 1.
int Compare(const std::wstring& what, const std::wstring& expected, const std::wstring& got) {
  if (expected == got) return 0;
  Fail(what + L": expected \"" + expected + L"\", got \"" + got + L"\"");
}

// The order here is the order of the usage text, and the lookup takes the first entry with the
// given name. Captureless lambdas convert to the plain function pointer in Command.
const Command kCommands[] = {
    {L"screen", 0, L"screen                                  print: width height",
     [](const std::vector<std::wstring>&) {
       Out(Num(GetSystemMetrics(SM_CXSCREEN)) + L" " + Num(GetSystemMetrics(SM_CYSCREEN)));
       return 0;
     }},
    {L"list-windows", 0, L"list-windows                            visible top-level windows",
     [](const std::vector<std::wstring>&) {
       for (HWND h : TopLevels()) {
         if (!IsWindowVisible(h)) continue;
         RECT r{};
         GetWindowRect(h, &r);
         Out(ClassOf(h) + L"\t" + RectText(r) + L"\t" + Escape(TextOf(h)));
       }
       return 0;
     }},
    {L"wait-window", 1, L"wait-window <top> [timeout_ms]          until shown",
     [](const std::vector<std::wstring>& a) {
       // The selector is resolved again on each check, so a window created during the wait is
       // found.
       if (WaitFor(TimeoutArg(a, 1), [&] { return FindVisibleTop(a[0]) != nullptr; })) return 0;
       Fail(L"expected window \"" + a[0] + L"\" within " + Num(TimeoutArg(a, 1)) +
            L" ms, got none");
     }},
    {L"wait-gone", 1, L"wait-gone <top> [timeout_ms]            until no longer shown",
     [](const std::vector<std::wstring>& a) {
       if (WaitFor(TimeoutArg(a, 1), [&] { return FindVisibleTop(a[0]) == nullptr; })) return 0;
       Fail(L"expected window \"" + a[0] + L"\" to go within " + Num(TimeoutArg(a, 1)) +
            L" ms, got still shown");
     }},
    {L"rect", 1, L"rect <top> [child]                      print: left top width height (screen)",
     [](const std::vector<std::wstring>& a) {
       RECT r{};
       GetWindowRect(Target(a, 0, 1), &r);
       Out(RectText(r));
       return 0;
     }},
    {L"client-rect", 2,
     L"client-rect <top> <child>               print: x y width height in top's client area",
     [](const std::vector<std::wstring>& a) {
       HWND top = RequireTop(a[0]);
       Out(RectText(RectInTop(top, RequireChild(top, a[0], a[1]))));
       return 0;
     }},
    {L"list-children", 1,
     L"list-children <top>                     #index class id enabled visible x y w h text "
     L"(tab-separated)",
     [](const std::vector<std::wstring>& a) {
       HWND top = RequireTop(a[0]);
       std::vector<HWND> kids = Children(top);
       // The index printed is the position in Children, the same list Match indexes, so it can be
       // used as "#N" for as long as the window's children stay the same.
       for (size_t i = 0; i < kids.size(); ++i) Out(ChildLine(top, kids[i], i));
       return 0;
     }},
    {L"find-child", 2,
     L"find-child <top> <child>                print the child's list-children line",
     [](const std::vector<std::wstring>& a) {
       HWND top = RequireTop(a[0]);
       HWND h = RequireChild(top, a[0], a[1]);
       // RequireChild yields only a handle, so the list is walked again to recover the child's
       // index.
       std::vector<HWND> kids = Children(top);
       for (size_t i = 0; i < kids.size(); ++i) {
         if (kids[i] == h) Out(ChildLine(top, h, i));
       }
       return 0;
     }},
    {L"text", 1, L"text <top> [child]                      print the window text",
     [](const std::vector<std::wstring>& a) {
       Out(TextOf(Target(a, 0, 1)));
       return 0;
     }},
    {L"focus", 1,
     L"focus <top>                             print the text of the window with the keyboard "
     L"focus in <top>'s thread",
     [](const std::vector<std::wstring>& a) {
       GUITHREADINFO info{};
       info.cbSize = sizeof info;
       // Focus belongs to a thread's input state, and GetFocus would only report our own; the
       // thread that owns the window is looked up and queried instead.
       const DWORD thread = GetWindowThreadProcessId(RequireTop(a[0]), nullptr);
       if (!GetGUIThreadInfo(thread, &info)) Fail(L"GetGUIThreadInfo failed");
       if (!info.hwndFocus) Fail(L"expected a window with the focus, got none");
       Out(TextOf(info.hwndFocus));
       return 0;
     }},
    {L"wait-text", 3, L"wait-text <top> <child> <expected> [timeout_ms]",
     [](const std::vector<std::wstring>& a) {
       std::wstring got;
       bool ok = WaitFor(TimeoutArg(a, 3), [&] {
         // FindTop and Match are used here rather than the Require functions, since a window that
         // is not there yet must not end the wait.
         HWND top = FindTop(a[0]);
         HWND h = top ? (a[1].empty() ? top : Match(Children(top), a[1], false)) : nullptr;
         got = h ? TextOf(h) : L"<no window>";
         return got == a[2];
       });
       // After a timeout, got still holds the last text seen, which differs from the expected one,
       // so Compare reports both and exits with 1.
       return ok ? 0 : Compare(L"text of \"" + a[1] + L"\"", a[2], got);
     }},
    {L"enabled", 2,
     L"enabled <top> <child> [0|1]             print 1/0; with an expectation, check it",
     [](const std::vector<std::wstring>& a) {
       std::wstring got = IsWindowEnabled(Target(a, 0, 1)) ? L"1" : L"0";
       if (a.size() > 2) return Compare(L"enabled state of \"" + a[1] + L"\"", a[2], got);
       Out(got);
       return 0;
     }},
    {L"visible", 2,
     L"visible <top> <child> [0|1]             print 1/0; with an expectation, check it",
     [](const std::vector<std::wstring>& a) {
       std::wstring got = IsWindowVisible(Target(a, 0, 1)) ? L"1" : L"0";
       if (a.size() > 2) return Compare(L"visibility of \"" + a[1] + L"\"", a[2], got);
       Out(got);
       return 0;
     }},
    {L"click", 2, L"click <top> <child>                     BM_CLICK (standard buttons)",
     [](const std::vector<std::wstring>& a) {
       Click(Target(a, 0, 1));
       return 0;
     }},
    {L"post-click", 2,
     L"post-click <top> <child>                posted left press+release at the centre",
     [](const std::vector<std::wstring>& a) {
       PostLeftClick(Target(a, 0, 1));
       return 0;
     }},
    {L"mouse-click", 2, L"mouse-click <top> <child>               real pointer click (SendInput)",
     [](const std::vector<std::wstring>& a) {
       MouseClick(RequireTop(a[0]), Target(a, 0, 1));
       return 0;
     }},
    {L"set-text", 3, L"set-text <top> <child> <text>           WM_SETTEXT",
     [](const std::vector<std::wstring>& a) {
       DWORD_PTR res = 0;
       // The system copies the string into the other process for WM_SETTEXT, so a pointer into our
       // own memory works here. That does not hold for arbitrary messages.
       SendMessageTimeoutW(Target(a, 0, 1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(a[2].c_str()),
                           SMTO_NORMAL, 2000, &res);
       return 0;
     }},
    {L"set-long-text", 4,
     L"set-long-text <top> <child> <length> <pattern> [timeout_ms]   WM_SETTEXT of <pattern> "
     L"repeated to <length> characters; print the answer and the milliseconds it took",
     [](const std::vector<std::wstring>& a) {
       const size_t length = std::wcstoul(a[2].c_str(), nullptr, 10);
       // An empty pattern would never make the text longer, and the loop below would not end.
       if (a[3].empty()) Fail(L"expected a pattern, got an empty one");
       std::wstring text;
       text.reserve(length);
       while (text.size() < length) text += a[3];
       // Whole repeats may overshoot: length 5 with the pattern "ab" builds "ababab" and is cut to
       // "ababa".
       text.resize(length);
       const HWND target = Target(a, 0, 1);
       DWORD_PTR res = 0;
       // Started after the text is built and the target found, so only the control's own handling
       // is timed.
       const DWORD t0 = GetTickCount();
       if (!SendMessageTimeoutW(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                SMTO_NORMAL, TimeoutArg(a, 4), &res)) {
         Fail(L"expected an answer to WM_SETTEXT within " + Num(TimeoutArg(a, 4)) +
              L" ms, got none");
       }
       // The unsigned subtraction stays right even if the tick count wraps between the two
       // readings.
       Out(Num(static_cast<long long>(res)) + L" " + Num(GetTickCount() - t0));
       return 0;
     }},
    {L"select", 3,
     L"select <top> <combo> <index>            CB_SETCURSEL + CBN_SELCHANGE to the parent",
     [](const std::vector<std::wstring>& a) {
       HWND combo = Target(a, 0, 1);
       DWORD_PTR res = 0;
       WPARAM index = std::wcstoul(a[2].c_str(), nullptr, 10);
       SendMessageTimeoutW(combo, CB_SETCURSEL, index, 0, SMTO_NORMAL, 2000, &res);
       // CB_SETCURSEL answers with the index it selected, or CB_ERR for one out of range, which
       // never equals a valid index.
       if (res != index) Fail(L"CB_SETCURSEL: expected " + a[2] + L", got " + Num(res));
       // Setting the selection by message does not notify the parent as a user's choice would, so
       // the notification is sent by hand, with the control id in the low word and the code in the
       // high one.
       SendMessageTimeoutW(GetParent(combo), WM_COMMAND,
                           MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo), SMTO_NORMAL, kSendTimeoutMs, &res);
       return 0;
     }},
    {L"send", 4, L"send <top> <child|''> <msg> <wparam> [lparam]   SendMessage, print the result",
     [](const std::vector<std::wstring>& a) {
       DWORD_PTR res = 0;
       // Base 0 accepts decimal and 0x notation alike: "0xF5" and "245" name the same message.
       UINT msg = static_cast<UINT>(std::wcstoul(a[2].c_str(), nullptr, 0));
       WPARAM wp = std::wcstoull(a[3].c_str(), nullptr, 0);
       LPARAM lp = a.size() > 4 ? static_cast<LPARAM>(std::wcstoll(a[4].c_str(), nullptr, 0)) : 0;
       SendMessageTimeoutW(Target(a, 0, 1), msg, wp, lp, SMTO_NORMAL, kSendTimeoutMs, &res);
       Out(Num(static_cast<long long>(res)));
       return 0;
     }},
    {L"post", 4, L"post <top> <child|''> <msg> <wparam> [lparam]   PostMessage",
     [](const std::vector<std::wstring>& a) {
       UINT msg = static_cast<UINT>(std::wcstoul(a[2].c_str(), nullptr, 0));
       WPARAM wp = std::wcstoull(a[3].c_str(), nullptr, 0);
       LPARAM lp = a.size() > 4 ? static_cast<LPARAM>(std::wcstoll(a[4].c_str(), nullptr, 0)) : 0;
       if (!PostMessageW(Target(a, 0, 1), msg, wp, lp)) Fail(L"PostMessage failed");
       return 0;
     }},
    {L"close", 1, L"close <top>                             post WM_CLOSE",
     [](const std::vector<std::wstring>& a) {
       // Posted, so the command returns before the window has reacted, and the program may still
       // ask the user or refuse. Follow it with wait-gone to know the outcome.
       if (!PostMessageW(RequireTop(a[0]), WM_CLOSE, 0, 0)) Fail(L"PostMessage failed");
       return 0;
     }},
    {L"msgbox-text", 1,
     L"msgbox-text <caption> [timeout_ms]      wait for a message box, print its text",
     [](const std::vector<std::wstring>& a) {
       Out(MessageBoxText(WaitMessageBox(a[0], TimeoutArg(a, 1))));
       return 0;
     }},
    {L"click-msgbox", 2, L"click-msgbox <caption> <button> [timeout_ms]  e.g. Yes, No, OK",
     [](const std::vector<std::wstring>& a) {
       HWND box = WaitMessageBox(a[0], TimeoutArg(a, 2));
       // Match ignores mnemonics, so "Yes" finds a button labelled "&Yes".
       HWND button = Match(Children(box), a[1], true);
       if (!button) Fail(L"expected a button \"" + a[1] + L"\" in \"" + a[0] + L"\", got none");
       // Posted: the box closes and its owner's code runs on after we are gone.
       PostMessageW(button, BM_CLICK, 0, 0);
       return 0;
     }},
    {L"startup-time", 2,
     L"startup-time <exe> <top> [timeout_ms]   start exe in its folder; print microseconds until "
     L"its <top> shows; close it",
     [](const std::vector<std::wstring>& a) {
       const std::wstring& exe = a[0];
       // Keeps the trailing separator: "C:\app\x.exe" gives "C:\app\". With no separator, npos + 1
       // wraps to 0 and the folder is empty; null is then passed below, and the program inherits
       // our current directory.
       std::wstring dir = exe.substr(0, exe.find_last_of(L"\\/") + 1);
       // Quoted so that a path with spaces stays one argument. It must be a buffer of our own,
       // because CreateProcessW may write to the command line.
       std::wstring cmd = L"\"" + exe + L"\"";
       STARTUPINFOW si{};
       si.cb = sizeof si;
       PROCESS_INFORMATION pi{};
       LARGE_INTEGER freq, t0, t1;
       QueryPerformanceFrequency(&freq);
       // Markers for a debugger (the bench's phase timeline): the program's own follow.
       OutputDebugStringW(L"nfdrive: launch");
       QueryPerformanceCounter(&t0);
       if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           dir.empty() ? nullptr : dir.c_str(), &si, &pi)) {
         Fail(L"expected to start " + exe + L", got error " + Num(GetLastError()));
       }
       HWND shown = nullptr;
       // Only that process's window counts, so a leftover copy cannot end the wait early.
       bool ok = WaitFor(
           TimeoutArg(a, 2),
           [&] {
             for (HWND h : TopLevels()) {
               DWORD pid = 0;
               GetWindowThreadProcessId(h, &pid);
               // The title is compared as exact text here, not as a selector, and the window must
               // be visible to count as started.
               if (pid == pi.dwProcessId && IsWindowVisible(h) && TextOf(h) == a[1]) {
                 shown = h;
                 return true;
               }
             }
             return false;
           },
           2);
       // Read before the window is closed, so the shutdown is not part of the measurement.
       QueryPerformanceCounter(&t1);
       if (ok) OutputDebugStringW(L"nfdrive: shown");
       if (ok) PostMessageW(shown, WM_CLOSE, 0, 0);
       // The program gets ten seconds to exit after WM_CLOSE. If it doesn't, or its window never
       // showed, it is ended by force so that it can't disturb the next run.
       if (!ok || WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
         TerminateProcess(pi.hProcess, 1);
       }
       CloseHandle(pi.hThread);
       CloseHandle(pi.hProcess);
       // Reported only now, since Fail exits at once and would have left the process running and
       // the handles open.
       if (!ok) Fail(L"expected window \"" + a[1] + L"\" of " + exe + L", got none");
       // Multiplying before dividing keeps the fraction: 25000 ticks at 10 MHz give 2500
       // microseconds.
       Out(Num((t1.QuadPart - t0.QuadPart) * 1000000 / freq.QuadPart));
       return 0;
     }},
    {L"echo", 1, L"echo <text>...                          print the arguments as received",
     [](const std::vector<std::wstring>& a) {
       for (const std::wstring& s : a) Out(s);
       return 0;
     }},
};

// Returns 2, the exit code for bad usage, for the caller to pass on. The command lines come from
// kCommands, so a new entry shows up here by itself.
int Usage() {
  std::wstring text =
      L"usage: nfdrive <command> [args]\n"
      L"<top>/<child> are window texts ('&' optional), or class:NAME[#K], #N (child index),\n"
      L"id:N (control id). Timeouts default to 10000 ms.\n";
  for (const Command& c : kCommands) text += L"  " + std::wstring(c.usage) + L"\n";
  Write(GetStdHandle(STD_ERROR_HANDLE), text);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return Usage();
  std::wstring name = argv[1];
  std::vector<std::wstring> args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    // Only too few arguments are refused; extra ones are passed along, and commands that don't
    // read them ignore them.
    if (args.size() < c.min_args) return Usage();
    return c.run(args);
  }
  Err(L"unknown command \"" + name + L"\"");
  return Usage();
}
