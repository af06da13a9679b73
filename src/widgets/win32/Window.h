#pragma once

#include <windows.h>

#include "widgets/win32/Handles.h"

namespace nf::widgets {
class Application;
}

namespace nf::widgets::win32 {

// Base of every window of ours: one trampoline binds the object at WM_NCCREATE and unbinds
// it at WM_NCDESTROY; no exception ever leaves it (errors go to the application's error
// display, then the message gets its default handling).
//
// A window of a system class (BUTTON, EDIT, COMBOBOX) goes through the same trampoline: it is
// bound right after creation and Default() then hands a message to the class's own procedure.
class Window {
 public:
  explicit Window(widgets::Application& app) : app_(app) {}
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return hwnd_; }
  widgets::Application& App() const { return app_; }

  // Stops routing messages to this object; the window stays until the destructor. Used when
  // the model behind a window may already be gone, so that tearing windows down in any
  // order never reaches it.
  void Detach();

 protected:
  // Registers the class once per process with our trampoline as its procedure.
  static void RegisterClassOnce(const wchar_t* className, UINT style, HCURSOR cursor,
                                HBRUSH background);
  HWND Create(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int x,
              int y, int width, int height, HWND parent, HMENU idOrMenu);
  // Creates a window of a system class and routes its messages through HandleMessage.
  HWND CreateSubclassed(DWORD exStyle, const wchar_t* systemClass, const wchar_t* text, DWORD style,
                        int x, int y, int width, int height, HWND parent, HMENU idOrMenu);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return baseProc_ ? CallWindowProcW(baseProc_, hwnd_, message, wParam, lParam)
                     : DefWindowProcW(hwnd_, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  widgets::Application& app_;
  HWND hwnd_ = nullptr;
  WNDPROC baseProc_ = nullptr;
  bool detached_ = false;
};

}  // namespace nf::widgets::win32
