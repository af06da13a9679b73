#pragma once

#include <windows.h>

#include "widgets/win32/Handles.h"

namespace nf::widgets {
class Application;
}

namespace nf::widgets::win32 {

// Answers a screen reader's WM_GETOBJECT for a window on its behalf: a form speaks for the
// windows of its controls, whose models know their names.
class ReaderAnswers {
 public:
  virtual bool AnswerReader(HWND window, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

 protected:
  ~ReaderAnswers() = default;
};

// Base of every window of ours. Every window, of our own class or of a system class (BUTTON,
// EDIT, COMBOBOX, STATIC), is bound the same way: its messages go through the one trampoline,
// which finds the object in a map of the thread's bound windows. A window of our own class is
// bound at WM_NCCREATE; a system control is bound right after it is made, with the trampoline
// put in front of its class's procedure, to which Default() hands a message on. Both are
// unbound at WM_NCDESTROY. The window's own bytes and user data stay untouched: the system
// classes keep themselves there and another party may use the user data. Routing through the
// class's procedure rather than drawing a control of our own keeps what the system gives
// those controls: keyboard handling, BM_CLICK and what screen readers ask them. No exception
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
  // Who answers a reader for this window before it is handled as any other message; null:
  // nobody.
  void SetReaderAnswers(ReaderAnswers* answers) { readerAnswers_ = answers; }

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
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT Route(Window& self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Bind(HWND hwnd);
  // The messages every painted window answers the same way; false for any other.
  bool HandlePainting(UINT message, WPARAM wParam, LRESULT& result);
  void Unbind();

  widgets::Application& app_;
  const Painting painting_;
  HWND hwnd_ = nullptr;
  // The procedure a system control had before the trampoline went in front of it; null for a
  // window of our own class.
  WNDPROC previous_ = nullptr;
  bool detached_ = false;
  ReaderAnswers* readerAnswers_ = nullptr;
};

}  // namespace nf::widgets::win32
