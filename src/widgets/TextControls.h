#pragma once

#include <cstddef>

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
    // The most UTF-16 units the field holds; 0 for no limit of our own. Typing beyond it is
    // refused by the field; longer text from code or from another program is cut.
    std::size_t maxLength = 0;
  };
  TextEdit(Form& owner, std::string name, Args args);

  const std::wstring& Text() const { return Caption(); }
  // Cut to MaxLength(), never inside a surrogate pair.
  void SetText(const std::wstring& text) { SetCaption(Limited(text)); }
  const Args& Look() const { return args_; }
  // A note the user writes in takes Enter (its key filter may refuse it); a read-only one
  // leaves it to the form.
  bool KeepsEnter() const override { return args_.multiLine && !args_.readOnly; }
  std::size_t MaxLength() const { return args_.maxLength; }

  // A character typed by the user, before it reaches the text; setting it to 0 discards it.
  Event<wchar_t&> OnKeyPress;
  // The native field asks whether to take a typed character.
  bool UserKeyPress(wchar_t& key) {
    OnKeyPress.Raise(key);
    return key != 0;
  }
  // The text in the field changed by the user or by another program (typing, pasting,
  // deleting, a text sent to the window). What goes beyond the limit is cut here too, and the
  // field then shows the cut text.
  void UserEdited(const std::wstring& text) { SetText(text); }

 private:
  std::wstring Limited(const std::wstring& text) const;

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
