#pragma once

#include <windows.h>

#include <string>

#include "widgets/TimeEdit.h"
#include "widgets/win32/Accessible.h"
#include "widgets/win32/Peer.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

class PointerWatcher;

// The time field is one object in a reader's tree, whether the container or the EDIT inside
// it (`field`, where the focus lands and which the focus events name) is asked: it lists no
// children, and is focused whenever the EDIT is.
AccessibleFacts TimeFieldFacts(const TimeEdit& time, HWND field);

// The EDIT in which the time is typed. It never edits by itself: every way text gets in
// (keys, paste, cut, undo, its context menu, text sent by another program) goes through the
// model's time rules first, and the caret goes where the model puts it. It takes no drop: it is
// no OLE drop target and accepts no files, so text reaches it only by those roads.
class TimeField : public Window {
 public:
  TimeField(TimeEdit& time, PeerHost& host, PointerWatcher& pointer);

  // Makes the EDIT, borderless and without margins, as a child of `container`.
  void Make(const std::wstring& text, HWND container);
  // Shows `text` with the caret kept in the part it was in, so that a spin keeps working on
  // that part; false when the field already showed it.
  bool ShowText(const std::wstring& text);
  // EN_CHANGE from the field: what is shown is the user's edit unless it is our own text.
  void Changed();
  // Steps the part that holds the caret, the hours or the minutes.
  void Spin(int steps);
  // Text sent from outside to the field or its container, as WM_SETTEXT's lParam: refused
  // (FALSE) unless it is a time.
  LRESULT TextFromOutside(LPARAM lParam);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Where the caret is, a reader hears the time field.
  AccessibleFacts ReaderFacts() const override { return TimeFieldFacts(time_, hwnd()); }

 private:
  // A character typed into the field; returns whether the EDIT's own handling is wanted.
  bool TakeChar(wchar_t key);
  // WM_KEYDOWN; returns whether the EDIT's own handling is wanted.
  bool TakeKey(WPARAM key);
  // Ctrl+V, Shift+Insert, WM_PASTE (the context menu's Paste): the clipboard's text, taken
  // only when it is a whole time.
  void Paste();
  void Cut();
  // The caret where the model says, after a key it took.
  void PlaceCaret();
  int SelectionStart() const;
  bool HourPart() const;

  TimeEdit& time_;
  PeerHost& host_;
  PointerWatcher& pointer_;
  // Set while our own text goes in, whose EN_CHANGE and WM_SETTEXT are then no user edit.
  bool applying_ = false;
};

// Hears the pointer over one of the windows of a control made of several.
class PointerWatcher {
 public:
  // WM_MOUSEMOVE or WM_MOUSELEAVE in `window`.
  virtual void PointerAt(HWND window, UINT message) = 0;

 protected:
  ~PointerWatcher() = default;
};

}  // namespace nf::widgets::win32
