#include "widgets/win32/Window.h"

#include <unordered_map>

#include "widgets/Application.h"
#include "widgets/win32/MessagePointers.h"

namespace nf::widgets::win32 {

namespace {

LONG_PTR ProcValue(WNDPROC proc) { return reinterpret_cast<LONG_PTR>(proc); }

// The bound windows of this thread: a window's messages arrive on the thread that made it.
std::unordered_map<HWND, Window*>& Bound() {
  thread_local std::unordered_map<HWND, Window*> bound;
  return bound;
}

}  // namespace

Window::~Window() {
  if (hwnd_) {
    // Unbind first so no message reaches a half-destroyed object.
    Detach();
    DestroyWindow(hwnd_);
  }
}

void Window::Detach() {
  if (!hwnd_ || detached_) return;
  detached_ = true;
  Unbind();
}

Window* Window::Of(HWND hwnd) {
  const auto it = Bound().find(hwnd);
  return it == Bound().end() ? nullptr : it->second;
}

void Window::Bind(HWND hwnd) {
  hwnd_ = hwnd;
  Bound()[hwnd] = this;
}

void Window::Unbind() {
  // The trampoline stays in front of a system control when something put its own procedure
  // in front of it since: taking it out would cut that one off. Unbound, the trampoline hands
  // every message to the class.
  if (previous_ && GetWindowLongPtrW(hwnd_, GWLP_WNDPROC) == ProcValue(&Window::Trampoline))
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, ProcValue(previous_));
  const auto it = Bound().find(hwnd_);
  if (it != Bound().end() && it->second == this) Bound().erase(it);
}

void Window::RegisterClassOnce(const wchar_t* className, UINT style, HCURSOR cursor,
                               HBRUSH background) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (GetClassInfoExW(instance, className, &existing)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = &Window::Trampoline;
  wc.hInstance = instance;
  wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = className;
  RegisterClassExW(&wc);
}

HWND Window::Create(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU idOrMenu) {
  return CreateWindowExW(exStyle, className, text, style, x, y, width, height, parent, idOrMenu,
                         GetModuleHandleW(nullptr), this);
}

HWND Window::CreateSystemControl(DWORD exStyle, const wchar_t* systemClass, const wchar_t* text,
                                 DWORD style, int x, int y, int width, int height, HWND parent,
                                 HMENU idOrMenu) {
  HWND hwnd = CreateWindowExW(exStyle, systemClass, text, style, x, y, width, height, parent,
                              idOrMenu, GetModuleHandleW(nullptr), nullptr);
  if (!hwnd) return nullptr;
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, ProcValue(&Window::Trampoline)));
  if (!previous_) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  Bind(hwnd);
  return hwnd;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

void Window::Paint(HDC, const RECT&) {}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return previous_ ? CallWindowProcW(previous_, hwnd_, message, wParam, lParam)
                   : DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool Window::HandlePainting(UINT message, WPARAM wParam, LRESULT& result) {
  if (painting_ == Painting::System) return false;
  switch (message) {
    case WM_ERASEBKGND:
      result = 1;  // the painting covers every pixel
      return true;
    case WM_PAINT: {
      if (painting_ != Painting::Own) return false;
      // EndPaint also when the painting throws: the region is validated, so a failing paint
      // is not asked for again and again while its error waits to be shown.
      struct PaintScope {
        HWND hwnd;
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        ~PaintScope() { EndPaint(hwnd, &ps); }
      } scope{hwnd_};
      if (scope.dc) Paint(scope.dc, scope.ps.rcPaint);
      result = 0;
      return true;
    }
    case WM_PRINTCLIENT: {
      if (painting_ != Painting::Own) return false;
      RECT client{};
      GetClientRect(hwnd_, &client);
      Paint(reinterpret_cast<HDC>(wParam), client);
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

bool Window::AnswerReader(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_GETOBJECT) return false;
  return AnswerGetObject(hwnd_, wParam, lParam, ReaderFacts(), result);
}

LRESULT Window::Route(Window& self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read before the handler runs: a handler may end in the object's destruction.
  const WNDPROC previous = self.previous_;
  LRESULT result = 0;
  bool handled = false;
  self.app_.GuardMessage(message, [&] {
    if (!self.HandlePainting(message, wParam, result) &&
        !self.AnswerReader(message, wParam, lParam, result))
      result = self.HandleMessage(message, wParam, lParam);
    handled = true;
  });
  if (message == WM_NCDESTROY) {
    self.Unbind();
    self.hwnd_ = nullptr;
  }
  if (handled) return result;
  return previous ? CallWindowProcW(previous, hwnd, message, wParam, lParam)
                  : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Window::Trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Answered as a message no one handles, before anyone reads through the missing pointer:
  // our handlers would, and so would a system control's own procedure. The pointers that are
  // there are read as they come: the system copies the structures it knows of between
  // processes and refuses to post them, and a notification (WM_NOTIFY), which it carries as
  // a bare number, is never read.
  if (PointerMissing(message, lParam)) return 0;
  if (message == WM_NCCREATE && !Bound().contains(hwnd)) {
    // A window of our own class: Create() passed the object along.
    if (auto* self =
            static_cast<Window*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams))
      self->Bind(hwnd);
  }
  if (const auto it = Bound().find(hwnd); it != Bound().end())
    return Route(*it->second, hwnd, message, wParam, lParam);
  // Not bound (before WM_NCCREATE, or a system control unbound while another procedure stood
  // in front of the trampoline): the class's own handling, which for our classes is the
  // system's default.
  const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
  if (classProc == &Window::Trampoline) return DefWindowProcW(hwnd, message, wParam, lParam);
  return CallWindowProcW(classProc, hwnd, message, wParam, lParam);
}

}  // namespace nf::widgets::win32
