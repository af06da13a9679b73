#pragma once

#include <functional>
#include <string>

#include "platform/Platform.h"
#include "widgets/Event.h"
#include "widgets/Types.h"

namespace nf::widgets {

class Form;

enum class Kind {
  Strip,        // painted frame strip: no mouse input of its own
  HeaderBar,    // painted gradient bar with a centred caption
  PaintedText,  // painted text (the version label)
  Button,
  ComboBox,
  TimeEdit,
  Clock,
  Label,
  CheckBox,
  RadioButton,
  Memo,
  TextEdit,
  Image,
};

// What changed in the model; the peer re-reads that property and applies it.
enum class Prop { Caption, Hint, Enabled, Visible, Bounds, Look, Items, ItemIndex, Value, Checked };

// The native side of a control. Absent in headless (host) runs.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Changed(Prop what) = 0;
  virtual void Focus() = 0;
  virtual WindowHandle Handle() const = 0;
};

// A control as the behaviour sees it: it holds its own state and raises its events whether or
// not a native window mirrors it. Setters compare before they store, so a value set from code
// that is already there reaches neither the peer nor any handler.
class Control {
 public:
  struct Common {
    Rect bounds{};
    std::wstring caption{};
    Font font{};
    Color color = colors::Default;  // background
    bool showHint = false;
  };

  Control(Form& owner, std::string name, Kind kind, Common common);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Form& Owner() const { return owner_; }
  // Painted controls have no native window: the form draws them and routes their presses.
  bool IsPainted() const;

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(const std::wstring& caption);
  const std::wstring& Hint() const { return hint_; }
  void SetHint(const std::wstring& hint);
  bool ShowHint() const { return showHint_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const Rect& Bounds() const { return bounds_; }
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font);
  Color GetColor() const { return color_; }

  bool Focused() const;
  void SetFocus();
  // False for a control that a click leaves the keyboard focus beside, as with the painted
  // buttons of the classic look.
  virtual bool TakesFocus() const { return true; }
  // Enter is the control's own key while it has the focus, so the form's default button
  // does not take it.
  virtual bool KeepsEnter() const { return false; }

  // What assistive technology calls the control where its caption does not say it (a field
  // named by the header above it, a button by what it does); unset or empty: the system's
  // own name. Asked each time a reader asks, so it follows the language in force.
  std::function<std::wstring()> AccessibleName;
  // What a reader reads as the control's value (where a link leads); unset: the system's.
  std::function<std::wstring()> AccessibleValue;
  // What a reader calls the control's default action (a link's "Jump"); unset: the system's.
  std::function<std::wstring()> AccessibleAction;

  // Any mouse button pressed on the control; the argument is the button (1 left, 2 right,
  // 3 middle), which the program's handlers never look at.
  Event<int> OnMouseDown;

  // Called by the native side when the user acts.
  void UserMouseDown(int button) { OnMouseDown.Raise(button); }
  // Keyboard focus moved in or out of this control (by the user or the system).
  virtual void FocusGained() {}
  virtual void FocusLost() {}

  void AttachPeer(ControlPeer* peer) { peer_ = peer; }
  ControlPeer* Peer() const { return peer_; }
  WindowHandle Handle() const { return peer_ ? peer_->Handle() : 0; }

 protected:
  void Notify(Prop what) const {
    if (peer_) peer_->Changed(what);
  }

 private:
  Form& owner_;
  std::string name_{};
  Kind kind_;
  Rect bounds_{};
  std::wstring caption_{};
  std::wstring hint_{};
  Font font_{};
  Color color_;
  bool showHint_;
  bool enabled_ = true;
  bool visible_ = true;
  ControlPeer* peer_ = nullptr;
};

}  // namespace nf::widgets
