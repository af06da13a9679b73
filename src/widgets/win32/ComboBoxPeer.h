#pragma once

#include <windows.h>

#include "widgets/ComboBox.h"
#include "widgets/win32/FormWindow.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

// A pick-only drop-down list: a real COMBOBOX (CBS_DROPDOWNLIST), so its window text is the
// selected row's text. Drawn by us to centre the rows and colour the hot state.
class ComboBoxPeer : public Window, public ChildPeer {
 public:
  ComboBoxPeer(ComboBox& combo, FormWindow& form);

  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void DetachWindows() override { Detach(); }

  void Changed(Prop what) override;
  void Focus() override;
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd()); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static constexpr int kDroppedRows = 8;

  void MakeFont();
  void ApplyItems();
  void ApplyIndex();
  void FitHeight();
  void Draw(const DRAWITEMSTRUCT& item);
  int WindowHeight() const;

  ComboBox& combo_;
  FormWindow& form_;
  UniqueFont font_;
  int rowHeight_ = 16;
  HoverTracker hover_;
};

}  // namespace nf::widgets::win32
