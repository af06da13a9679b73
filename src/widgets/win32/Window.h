#pragma once

#include <windows.h>

#include "widgets/win32/Accessible.h"
#include "widgets/win32/Handles.h"

namespace nf::widgets {
class Application;
}

namespace nf::widgets::win32 {

// Base of every window of ours. Every window, of our own class or of a system class (BUTTON,
// EDIT, COMBOBOX, STATIC), is bound the same way: its messages go through the one trampoline,
// which finds the object in a map of the thread's bound windows. A window of our own class is
// bound at WM_NCCREATE; a system control is bound right after it is made, with the trampoline
// put in front of its class's procedure, to which Default() hands a message on. Both are
// unbound at WM_NCDESTROY. The window's own bytes and user data stay untouched: the system
// classes keep themselves there and another party may use the user data. Routing through the
// class's procedure rather than drawing a control of our own keeps what the system gives
// those controls: keyboard handling, BM_CLICK and what screen readers ask them. A screen
// reader's WM_GETOBJECT is answered from what the window itself knows (ReaderFacts). No exception
// leaves the window procedure: errors go to the application's error display, then the message
// gets its default handling.
class Window {
 public:
  // Who paints the client area. Own: Paint() serves WM_PAINT and WM_PRINTCLIENT and covers
  // every pixel, so the background is never erased. OwnerDrawn: the parent draws the control
  // on WM_DRAWITEM, which covers every pixel as well. System: the class paints as it does.
  enum class Painting { System, OwnerDrawn, Own };

  explicit Window(widgets::Application& app, Painting painting = Painting::System)
      : app_(app), painting_(painting) {}
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return hwnd_; }
  widgets::Application& App() const { return app_; }
  Painting GetPainting() const { return painting_; }

  // Stops routing messages to this object; the window stays until the destructor. Used when
  // the model behind a window may already be gone, so that tearing windows down in any
  // order never reaches it.
  void Detach();

  // The bound window object of `hwnd`, or null.
  static Window* Of(HWND hwnd);

 protected:
  // Registers the class once per process with our trampoline as its procedure.
  static void RegisterClassOnce(const wchar_t* className, UINT style, HCURSOR cursor,
                                HBRUSH background);
  HWND Create(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int x,
              int y, int width, int height, HWND parent, HMENU idOrMenu);
  // Creates a window of a system class and routes its messages through HandleMessage.
  HWND CreateSystemControl(DWORD exStyle, const wchar_t* systemClass, const wchar_t* text,
                           DWORD style, int x, int y, int width, int height, HWND parent,
                           HMENU idOrMenu);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Paints `area` of the client area (the part to update, or all of it when printing) into
  // `dc`. Only windows with Painting::Own are asked.
  virtual void Paint(HDC dc, const RECT& area);
  // What a screen reader is told about this window beyond the system's standard object for
  // it. Nothing by default: the reader's request then takes its usual course.
  virtual AccessibleFacts ReaderFacts() const { return {}; }
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT Route(Window& self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Bind(HWND hwnd);
  // The messages every painted window answers the same way; false for any other.
  bool HandlePainting(UINT message, WPARAM wParam, LRESULT& result);
  // WM_GETOBJECT with something to say; false for any other message.
  bool AnswerReader(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void Unbind();

  widgets::Application& app_;
  const Painting painting_;
  HWND hwnd_ = nullptr;
  // The procedure a system control had before the trampoline went in front of it; null for a
  // window of our own class.
  WNDPROC previous_ = nullptr;
  bool detached_ = false;
};

}  // namespace nf::widgets::win32
