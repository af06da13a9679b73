#pragma once

#include <windows.h>

#include <string>

#include "widgets/Control.h"
#include "widgets/win32/HoverTracker.h"
#include "widgets/win32/Peer.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

// The peer of a control whose window is one child of the form (a system control or a window
// of our own class). It shows the properties every control has; a peer adds what is its own
// by overriding the Show* step of a property it shows differently.
class SingleWindowPeer : public Window, public ChildPeer {
 public:
  SingleWindowPeer(Control& control, PeerHost& host, Painting painting = Painting::System);

  // Owner drawing goes to DrawItem.
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void DetachWindows() override { Detach(); }
  void ScaleChanged() override;
  void Changed(Prop what) final;
  void Focus() override { host_.FocusChild(hwnd()); }
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd()); }

 protected:
  enum class Class { System, Own };

  // Makes the control's window with identifier `id`, a child of the form at WindowBounds(),
  // visible and enabled as the model says, in the model's font and with its hint. A class of
  // our own is registered on first use.
  void MakeWindow(UINT id, Class kind, const wchar_t* className, DWORD style,
                  const std::wstring& text);

  // Where the window goes in the form, in the form's pixels.
  virtual Rect WindowBounds() const { return GetScale()(control_.Bounds()); }
  Scale GetScale() const { return host_.GetScale(); }
  // Each shows its property of the model in the window. By default: the caption is the
  // window text, the font is the model's, the hint shows when the model says so; an
  // owner-drawn window is drawn again when its text or enabled state changes, since not every
  // system class redraws it then.
  virtual void ShowCaption();
  virtual void ShowHint();
  virtual void ShowEnabled();
  virtual void ShowBounds();
  virtual void ShowLook();
  // A property only this kind of control has.
  virtual void ShowOwn(Prop) {}
  // Draws an owner-drawn control, or a row of it.
  virtual void DrawItem(const DRAWITEMSTRUCT&) {}

  // The model's font from the shared cache.
  void TakeModelFont();
  // Reports what every control reports the same way: a press of any mouse button (to the
  // control, before the window's own handling) and focus changes (after it). Any other
  // message gets its usual handling.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // On WM_MOUSEMOVE and WM_MOUSELEAVE: follows the pointer and repaints when the hot state
  // changes, erasing first when `erase`.
  void FollowPointer(UINT message, bool erase);
  // On WM_SETCURSOR: the hand over the client area when `wanted`; false to leave it to the
  // window.
  static bool ShowHandCursor(bool wanted, LPARAM lParam);
  void Invalidate() { InvalidateRect(hwnd(), nullptr, FALSE); }
  // The control's name, role and value, from the model.
  AccessibleFacts ReaderFacts() const override { return FactsOf(control_); }

  PeerHost& host_;
  // Not owned: the cache keeps it.
  HFONT font_ = nullptr;
  HoverTracker hover_;

 private:
  Control& control_;
};

}  // namespace nf::widgets::win32
