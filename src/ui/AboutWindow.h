#pragma once

#include <string>

#include "widgets/Button.h"
#include "widgets/Control.h"
#include "widgets/Form.h"
#include "widgets/Image.h"
#include "widgets/PaintedControls.h"

namespace nf::ui {

// The about window: the program's picture with its two link areas.
class TForm5 : public widgets::Form {
 public:
  explicit TForm5(widgets::Application& app);

  widgets::Strip& JvOutlookSplitter2;  // the whole window
  widgets::Image& Image1;              // the picture: drags the window
  widgets::Image& Image3;              // over the picture's mail address
  widgets::Image& Image2;              // over the picture's web site address
  widgets::PaintedText& Label1;        // version
  widgets::Button& cxButton4;          // "x": closes the window

  void Image1MouseDown();
  void Image2Click();
  void Image3Click();
  void cxButton4Click();
};

// The address as a person reads it: without the scheme.
std::wstring Readable(std::wstring address);

// The about picture, 366 x 268 pixels; its link boxes lie at 8,64 (mail) and 8,112 (web site).
widgets::Picture AboutPicture();

}  // namespace nf::ui
