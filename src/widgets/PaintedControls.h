#pragma once

#include <string>

#include "widgets/Control.h"

namespace nf::widgets {

// The controls that have no window of their own: the form paints them.

// Frame strip: a two-colour gradient, top-to-bottom for a strip along the top or bottom edge,
// left-to-right otherwise. It takes no mouse input: a press on it is a press on the form.
class Strip : public Control {
 public:
  struct Args {
    Rect bounds{};
    Color from = colors::StripFrom;
    Color to = colors::StripTo;
    bool vertical = false;  // gradient runs top to bottom
  };
  Strip(Form& owner, std::string name, Args args);
  Color From() const { return from_; }
  Color To() const { return to_; }
  bool Vertical() const { return vertical_; }

 private:
  Color from_, to_;
  bool vertical_;
};

// Header bar: a top-to-bottom gradient in 32 bands with the caption centred on one line,
// 4 px in from each side, cut with an ellipsis, an ampersand shown as is.
class HeaderBar : public Control {
 public:
  struct Args {
    Rect bounds{};
    std::wstring caption{};
    Font font{L"Arial", 16, true, false, colors::White};
    Color from = colors::HotLight;
    Color to = colors::SkyBlue;
  };
  HeaderBar(Form& owner, std::string name, Args args);
  Color From() const { return from_; }
  Color To() const { return to_; }

 private:
  Color from_, to_;
};

// Painted text on a transparent background (the version label).
class PaintedText : public Control {
 public:
  struct Args {
    Rect bounds{};
    std::wstring caption{};
    Font font{L"Arial", 11, true, false, colors::White};
  };
  PaintedText(Form& owner, std::string name, Args args);
};

}  // namespace nf::widgets
