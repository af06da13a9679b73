#include "widgets/win32/Window.h"

#include "widgets/Application.h"

namespace nf::widgets::win32 {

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
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  if (baseProc_) {
    // Only when nobody chained in after us: taking back a procedure that is no longer ours
    // would cut out whoever did.
    if (GetWindowLongPtrW(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Trampoline))
      SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(baseProc_));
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
  hwnd_ = hwnd;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  baseProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::Trampoline)));
  return hwnd;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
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

  // Read before the handler runs: a handler may end in the object's destruction.
  const WNDPROC base = self->baseProc_;
  LRESULT result = 0;
  bool handled = false;
  self->app_.Guard([&] {
    result = self->HandleMessage(message, wParam, lParam);
    handled = true;
  });
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (base) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
    self->hwnd_ = nullptr;
  }
  if (handled) return result;
  return base ? CallWindowProcW(base, hwnd, message, wParam, lParam)
              : DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace nf::widgets::win32
