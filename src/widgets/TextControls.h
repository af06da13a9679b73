#pragma once

#include "widgets/Control.h"

namespace nf::widgets {

// A text the user does not edit (labels). The caption is the text.
class Label : public Control {
 public:
  struct Args {
    Rect bounds{};
    std::wstring caption{};
    Font font{};
    Color shadow = colors::Default;  // raised style: a shadow in this colour
    bool noPrefix = false;           // an ampersand is shown as is, not as an underline
  };
  Label(Form& owner, std::string name, Args args);
  Color Shadow() const { return shadow_; }
  bool NoPrefix() const { return noPrefix_; }

 private:
  Color shadow_;
  bool noPrefix_ = false;
};

// One-line or multi-line text field; the caption is its whole text.
class TextEdit : public Control {
 public:
  struct Args {
    Rect bounds{};
    Font font{};
    std::wstring hint{};
    bool showHint = false;
    bool multiLine = false;
    bool readOnly = false;
    bool verticalScrollBar = false;
    Color hotBackground = colors::SkyBlue;  // pointer over it
    Color hotText = colors::Default;
    bool borderless = false;
  };
  TextEdit(Form& owner, std::string name, Args args);

  const std::wstring& Text() const { return Caption(); }
  void SetText(const std::wstring& text) { SetCaption(text); }
  const Args& Look() const { return args_; }

  // A character typed by the user, before it reaches the text; setting it to 0 discards it.
  Event<wchar_t&> OnKeyPress;
  // The native field asks whether to take a typed character.
  bool UserKeyPress(wchar_t& key) {
    OnKeyPress.Raise(key);
    return key != 0;
  }
  // The user changed the text (typing, pasting, deleting).
  void UserEdited(const std::wstring& text) { SetCaption(text); }

 private:
  Args args_;
};

// Check box or radio button: a caption and a checked state.
class CheckBox : public Control {
 public:
  struct Args {
    Rect bounds{};
    std::wstring caption{};
    Font font{};
    std::wstring hint{};
    bool showHint = false;
    bool radio = false;
  };
  CheckBox(Form& owner, std::string name, Args args);

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool IsRadio() const { return radio_; }
  Event<> OnClick;
  void UserSetChecked(bool checked) {
    SetChecked(checked);
    OnClick.Raise();
  }

 private:
  bool radio_;
  bool checked_ = false;
};

}  // namespace nf::widgets
