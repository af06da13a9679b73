#pragma once

#include <string>
#include <vector>

#include "widgets/Control.h"

namespace nf::widgets {

// A picture that the native side draws from this description, in the picture's own pixel
// coordinates: a top-to-bottom gradient, then the shapes, then the texts.
struct Picture {
  struct Shape {
    Rect bounds{};
    Color fill = colors::Default;   // Default: not filled
    Color frame = colors::Default;  // Default: no 1-px frame
    bool ellipse = false;
  };
  // One line, cut at its box; left-aligned and vertically centred unless `centred`.
  struct Text {
    Rect bounds{};
    std::wstring text{};
    Font font{};
    bool centred = false;
  };

  int width = 0;
  int height = 0;
  Color from = colors::White;  // top row
  Color to = colors::White;    // bottom row
  std::vector<Shape> shapes{};
  std::vector<Text> texts{};

  bool Empty() const { return width <= 0 || height <= 0; }
};

// A picture drawn unscaled from the control's top-left corner and cut at its bounds. Without
// a picture the control draws nothing at all, so what lies beneath shows through: a click
// area over part of another image.
class Image : public Control {
 public:
  struct Args {
    Rect bounds{};
    Picture picture{};
    std::wstring hint{};
    bool showHint = false;
    bool handCursor = false;
    // A link: Tab reaches it and Enter or Space opens it as a click does.
    bool link = false;
  };

  Image(Form& owner, std::string name, Args args);

  const Picture& GetPicture() const { return picture_; }
  bool HandCursor() const { return handCursor_; }
  bool Link() const { return link_; }

  Event<> OnClick;
  // The left button was pressed and released over the image.
  void UserClick() {
    if (Enabled()) OnClick.Raise();
  }

 private:
  Picture picture_;
  bool handCursor_;
  bool link_;
};

}  // namespace nf::widgets
