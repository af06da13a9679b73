#pragma once

#include <windows.h>

#include "widgets/TimeEdit.h"
#include "widgets/win32/SingleWindowPeer.h"

namespace nf::widgets::win32 {

// The time field: a container of ours holding a borderless EDIT, centred vertically (a
// one-line edit cannot centre its text vertically by itself), and two spin buttons drawn at
// its right. The container is the control's window and the one hint target; both show the
// caption as window text. While disabled the container draws the caption itself (red on
// black): a disabled EDIT would draw it grey whatever colours it is given.
// Every way text gets into the EDIT (keys, paste, cut, undo, the context menu, text sent by
// another program) goes through the model's time rules first; the EDIT itself never edits.
class TimeEditPeer : public SingleWindowPeer {
 public:
  TimeEditPeer(TimeEdit& time, PeerHost& host);

  void CreateWindows(UINT id) override;
  void DetachWindows() override;
  void Focus() override;

  HWND Field() const { return field_.hwnd(); }
  bool Hot() const { return hover_.Hot(); }
  // The spin buttons' area in the container's client coordinates: 0 up, 1 down.
  RECT SpinRect(int which) const;

 protected:
  void ShowCaption() override;
  void ShowEnabled() override;
  void ShowBounds() override;
  void ShowLook() override;
  void ShowOwn(Prop what) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, const RECT& area) override;
  // The field is one object in a reader's tree: the container, which lists no children and
  // holds the focus whenever the inner edit does; the inner edit, where the focus lands and
  // which the focus events name, answers with the same facts.
  AccessibleFacts ReaderFacts() const override;

 private:
  class FieldWindow : public Window {
   public:
    explicit FieldWindow(TimeEditPeer& owner) : Window(owner.App()), owner_(owner) {}
    HWND Make(const wchar_t* text, HWND parent) {
      return CreateSystemControl(0, L"EDIT", text,
                                 WS_CHILD | WS_VISIBLE | ES_CENTER | ES_AUTOHSCROLL, 0, 0, 0, 0,
                                 parent, reinterpret_cast<HMENU>(1));
    }
    LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
      return Default(message, wParam, lParam);
    }

   protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
      return owner_.FieldMessage(message, wParam, lParam);
    }
    // Where the caret is, a reader hears the time field.
    AccessibleFacts ReaderFacts() const override { return owner_.ReaderFacts(); }

   private:
    TimeEditPeer& owner_;
  };

  static constexpr int kSpinWidth = 15;  // at 96 DPI
  static constexpr UINT_PTR kRepeatTimer = 1;

  LRESULT FieldMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // A character typed into the field; returns whether the EDIT's own handling is wanted.
  bool FieldChar(wchar_t key);
  void Paste();
  void Cut();
  // The caret where the model says, after a key it took.
  void PlaceCaret();
  int SelectionStart() const;
  // Text sent to either window from outside; the text is refused unless it is a time.
  LRESULT TextFromOutside(LPARAM lParam);
  void Layout();
  int SpinWidth() const { return GetScale()(kSpinWidth); }
  void Spin(int steps);
  bool HourPart() const;
  COLORREF Background() const;
  COLORREF TextColor() const;
  void Hover(HWND from, bool entering);
  void StopSpinning();

  TimeEdit& time_;
  FieldWindow field_;
  // Set while our own text goes into the field, whose EN_CHANGE is then no user edit.
  bool applying_ = false;
  int pressedSpin_ = -1;
};

}  // namespace nf::widgets::win32
