#include "widgets/Control.h"

#include <utility>

#include "widgets/Form.h"

namespace nf::widgets {

Control::Control(Form& owner, std::string name, Kind kind, Common common)
    : owner_(owner),
      name_(std::move(name)),
      kind_(kind),
      bounds_(common.bounds),
      caption_(std::move(common.caption)),
      font_(std::move(common.font)),
      color_(common.color),
      showHint_(common.showHint) {}

Control::~Control() = default;

bool Control::IsPainted() const {
  return kind_ == Kind::Strip || kind_ == Kind::HeaderBar || kind_ == Kind::PaintedText;
}

void Control::SetCaption(const std::wstring& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Notify(Prop::Caption);
}

void Control::SetHint(const std::wstring& hint) {
  if (hint_ == hint) return;
  hint_ = hint;
  Notify(Prop::Hint);
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Notify(Prop::Enabled);
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Notify(Prop::Visible);
}

void Control::SetFont(const Font& font) {
  if (font_ == font) return;
  font_ = font;
  Notify(Prop::Look);
}

bool Control::Focused() const { return owner_.FocusedControl() == this; }

void Control::SetFocus() {
  owner_.SetFocusedControl(this);
  if (peer_) peer_->Focus();
}

}  // namespace nf::widgets
