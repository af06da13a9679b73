#pragma once

#include <windows.h>

#include "widgets/Image.h"
#include "widgets/win32/SingleWindowPeer.h"

namespace nf::widgets::win32 {

// An image: a child window of our own class that draws the model's picture, drawn once into
// a bitmap of the picture's size at the form's scale (drawn at that scale, never stretched),
// from its top-left corner. Where the picture does
// not reach, the form's own painting shows. Without a picture the window draws nothing and
// only takes the pointer: images are not clipped by their siblings, so one beneath it paints
// that area.
class ImagePeer : public SingleWindowPeer {
 public:
  ImagePeer(Image& image, PeerHost& host);

  void CreateWindows(UINT id) override;
  // Only a link takes the keyboard focus.
  void Focus() override;
  void ScaleChanged() override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, const RECT& area) override;

 private:
  void Render(HDC compatible);
  // A link paints nothing itself: the picture beneath shows its focus cue, so that picture is
  // painted again when the cue comes or goes.
  void RepaintBeneath();
  void DrawLinkFocus(HDC dc);

  Image& image_;
  UniqueBitmap picture_;
  // A left press on the image that may still end in a click.
  bool pressed_ = false;
};

}  // namespace nf::widgets::win32
