#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "widgets/ComboBox.h"
#include "widgets/win32/SingleWindowPeer.h"

namespace nf::widgets::win32 {

// A pick-only drop-down list: a real COMBOBOX (CBS_DROPDOWNLIST), so its window text is the
// selected row's text. Drawn by us, never in the system theme (the design's flat look is none
// the system draws): the closed field with a flat
// thin border and a raised drop button, or, while it has the focus, the model's focused
// border (none by default) and a flat drop button; the rows centred, the hot state coloured.
class ComboBoxPeer : public SingleWindowPeer {
 public:
  ComboBoxPeer(ComboBox& combo, PeerHost& host);

  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  // A combo box's window includes its dropped list.
  Rect WindowBounds() const override;
  void ShowCaption() override {}
  void ShowBounds() override;
  void ShowLook() override;
  void ShowEnabled() override;
  void ShowOwn(Prop what) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, const RECT& area) override;

 private:
  static constexpr int kDroppedRows = 8;

  void MeasureRows();
  void ApplyItems();
  void ApplyIndex();
  void FitHeight();
  // The closed field's height in the form's pixels.
  int FieldHeight() const;
  std::wstring Row(int index) const;
  // The row the window has selected (the one passed last while dropped down), -1 for none.
  int CurrentRow() const;

  ComboBox& combo_;
  // The rows the window holds, as this peer put them there.
  std::vector<std::wstring> rows_;
  int rowHeight_ = 16;
};

}  // namespace nf::widgets::win32
