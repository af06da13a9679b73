#include "widgets/win32/Window.h"

#include <commctrl.h>

#include "widgets/Application.h"

namespace nf::widgets::win32 {

namespace {

// One subclass of ours per window at the most.
constexpr UINT_PTR kSubclassId = 1;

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
  if (subclassed_) {
    RemoveWindowSubclass(hwnd_, &Window::SubclassProc, kSubclassId);
  } else {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  }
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
  if (!SetWindowSubclass(hwnd, &Window::SubclassProc, kSubclassId,
                         reinterpret_cast<DWORD_PTR>(this))) {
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
  return subclassed_ ? DefSubclassProc(hwnd_, message, wParam, lParam)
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
  const bool subclassed = self.subclassed_;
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
  return subclassed ? DefSubclassProc(hwnd, message, wParam, lParam)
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

LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR self) {
  return Route(*reinterpret_cast<Window*>(self), hwnd, message, wParam, lParam);
}

}  // namespace nf::widgets::win32
