#include "widgets/win32/Window.h"

#include "widgets/Application.h"

namespace nf::widgets::win32 {

namespace {

LONG_PTR ProcValue(WNDPROC proc) { return reinterpret_cast<LONG_PTR>(proc); }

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

void Window::Unbind() {
  // Our procedure stays in place when something put its own in front of it since: taking
  // ours out would cut that one off. Unbound, ours hands every message to the class.
  if (subclassed_ && GetWindowLongPtrW(hwnd_, GWLP_WNDPROC) == ProcValue(&Window::SubclassProc))
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, ProcValue(previous_));
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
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

HWND Window::CreateSubclassed(DWORD exStyle, const wchar_t* systemClass, const wchar_t* text,
                              DWORD style, int x, int y, int width, int height, HWND parent,
                              HMENU idOrMenu) {
  HWND hwnd = CreateWindowExW(exStyle, systemClass, text, style, x, y, width, height, parent,
                              idOrMenu, GetModuleHandleW(nullptr), nullptr);
  if (!hwnd) return nullptr;
  // The system classes keep their data in their own window bytes; the user data is the
  // program's, so it holds the object here as it does for our own classes.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, ProcValue(&Window::SubclassProc)));
  if (!previous_) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
    return nullptr;
  }
  hwnd_ = hwnd;
  subclassed_ = true;
  return hwnd;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

void Window::Paint(HDC, const RECT&) {}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return subclassed_ ? CallWindowProcW(previous_, hwnd_, message, wParam, lParam)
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
      PAINTSTRUCT ps{};
      if (const HDC dc = BeginPaint(hwnd_, &ps)) Paint(dc, ps.rcPaint);
      EndPaint(hwnd_, &ps);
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

LRESULT Window::Route(Window& self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read before the handler runs: a handler may end in the object's destruction.
  const WNDPROC previous = self.subclassed_ ? self.previous_ : nullptr;
  LRESULT result = 0;
  bool handled = false;
  self.app_.Guard([&] {
    if (!self.HandlePainting(message, wParam, result))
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
  Window* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  return Route(*self, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
    return Route(*self, hwnd, message, wParam, lParam);
  // Unbound while another procedure stood in front of ours: the class's own takes over.
  const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
  return CallWindowProcW(classProc, hwnd, message, wParam, lParam);
}

}  // namespace nf::widgets::win32
