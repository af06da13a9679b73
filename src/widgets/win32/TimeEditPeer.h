#pragma once

#include <windows.h>

#include "widgets/TimeEdit.h"
#include "widgets/win32/SingleWindowPeer.h"
#include "widgets/win32/SpinButtons.h"
#include "widgets/win32/TimeField.h"

namespace nf::widgets::win32 {

// The time field: a container of ours holding the EDIT the time is typed in, centred
// vertically (a one-line edit cannot centre its text vertically by itself), and two spin
// buttons drawn at its right. The container is the control's window and the one hint target;
// both windows show the caption as window text. While disabled the container draws the
// caption itself (red on black): a disabled EDIT would draw it grey whatever colours it is
// given. The pointer over either window makes the whole control hot.
class TimeEditPeer : public SingleWindowPeer, private SpinTarget, private PointerWatcher {
 public:
  TimeEditPeer(TimeEdit& time, PeerHost& host);

  void CreateWindows(UINT id) override;
  void DetachWindows() override;
  void Focus() override;

  HWND Field() const { return field_.hwnd(); }
  bool Hot() const { return hover_.Hot(); }
  // The spin buttons' area in the container's client coordinates: 0 up, 1 down.
  RECT SpinRect(int which) const { return spin_.Rect(which); }

 protected:
  void ShowCaption() override;
  void ShowEnabled() override;
  void ShowBounds() override;
  void ShowLook() override;
  void ShowOwn(Prop what) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, const RECT& area) override;
  AccessibleFacts ReaderFacts() const override { return TimeFieldFacts(time_, field_.hwnd()); }

 private:
  void SpinBy(int steps) override { field_.Spin(steps); }
  void PointerAt(HWND window, UINT message) override;
  void Layout();
  COLORREF Background() const;
  COLORREF TextColor() const;

  TimeEdit& time_;
  TimeField field_;
  SpinButtons spin_;
  // Set while the caption goes into the container, whose WM_SETTEXT is then none from outside.
  bool showingCaption_ = false;
};

}  // namespace nf::widgets::win32
