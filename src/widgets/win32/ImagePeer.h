#pragma once

#include <windows.h>

#include "widgets/Image.h"
#include "widgets/win32/FormWindow.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

// An image: a child window of our own class that draws the model's picture, drawn once into
// a bitmap of the picture's size, unscaled from its top-left corner. Where the picture does
// not reach, the form's own painting shows. Without a picture the window draws nothing and
// only takes the pointer: images are not clipped by their siblings, so one beneath it paints
// that area.
class ImagePeer : public Window, public ChildPeer {
 public:
  ImagePeer(Image& image, FormWindow& form);

  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT, WPARAM, LPARAM, LRESULT&) override { return false; }
  void DetachWindows() override { Detach(); }

  void Changed(Prop what) override;
  // An image never takes the keyboard focus.
  void Focus() override {}
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd()); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc);
  void Render(HDC compatible);

  Image& image_;
  FormWindow& form_;
  UniqueBitmap picture_;
  // A left press on the image that may still end in a click.
  bool pressed_ = false;
};

}  // namespace nf::widgets::win32
