#include "widgets/Form.h"

#include <algorithm>

#include "platform/Error.h"
#include "widgets/Application.h"
#include "widgets/Button.h"

namespace nf::widgets {

Form::Form(widgets::Application& app, Args args)
    : app_(app), args_(std::move(args)), bounds_{0, 0, args_.width, args_.height} {}

Form::~Form() = default;

Rect Form::ScreenBounds() const {
  const int dpi = peer_ ? peer_->Dpi() : kDesignDpi;
  return Rect{bounds_.left, bounds_.top, ScaleToDpi(bounds_.width, dpi),
              ScaleToDpi(bounds_.height, dpi)};
}

void Form::MoveTo(int left, int top) {
  placed_ = true;
  SetPosition(left, top);
}

void Form::SetPosition(int left, int top) {
  if (bounds_.left == left && bounds_.top == top) return;
  bounds_.left = left;
  bounds_.top = top;
  Notify(FormProp::Bounds);
}

void Form::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Notify(FormProp::Enabled);
}

void Form::PlaceForFirstShow() {
  // A notice is placed by its native side at every show, where the work area is known.
  if (args_.role == FormRole::Notice) return;
  Rect over;
  if (args_.firstPlace == FirstPlace::OnDesktop) {
    Platform& platform = app_.platform();
    over = {0, 0, platform.GetSystemMetrics(win::kSmCxVirtualScreen),
            platform.GetSystemMetrics(win::kSmCyVirtualScreen)};
  } else {
    const Form* main = app_.MainForm();
    if (!main || main == this) return;
    over = main->ScreenBounds();
  }
  const Rect own = ScreenBounds();
  const Rect r = CentredOver(over, own.width, own.height);
  SetPosition(r.left, r.top);
}

void Form::BecomeVisible() {
  if (!placed_) {
    PlaceForFirstShow();
    placed_ = true;
  }
  visible_ = true;
  try {
    OnShow.Raise();
  } catch (...) {
    visible_ = false;
    throw;
  }
  Notify(FormProp::Visible);
}

void Form::Show() {
  if (visible_) {
    Notify(FormProp::ZOrder);
    return;
  }
  BecomeVisible();
}

void Form::ShowWithoutHandler() {
  if (visible_) return;
  placed_ = true;
  visible_ = true;
  Notify(FormProp::Visible);
}

void Form::ShowModal() {
  if (visible_) throw Error(L"Cannot make a visible window modal");
  modal_ = true;
  const std::vector<Form*> disabled = app_.DisableFormsFor(*this);
  auto finish = [&] {
    modal_ = false;
    if (visible_) Hide();
    app_.EnableForms(disabled);
  };
  try {
    BecomeVisible();
    // Without a native side nothing can close the form: the show ends at once.
    if (peer_) peer_->RunModalLoop();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void Form::Close() {
  OnClose.Raise();
  Hide();
  if (this == app_.MainForm()) app_.Terminate();
}

void Form::Hide() {
  modal_ = false;
  if (!visible_) return;
  visible_ = false;
  Notify(FormProp::Visible);
}

Control* Form::Find(const std::string& name) const {
  for (const auto& c : controls_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

Button* Form::DefaultButtonFor(const Control* focused) const {
  if (focused && focused->KeepsEnter()) return nullptr;
  for (const auto& c : controls_) {
    if (c->kind() != Kind::Button || !c->Enabled() || !c->Visible()) continue;
    auto& button = static_cast<Button&>(*c);
    if (button.IsDefault()) return &button;
  }
  return nullptr;
}

Control* Form::RadioNeighbour(const Control& from, int step) const {
  if (from.kind() != Kind::RadioButton) return nullptr;
  std::vector<Control*> group;
  for (Control* c : tabOrder_)
    if (c->kind() == Kind::RadioButton && (c == &from || (c->Enabled() && c->Visible())))
      group.push_back(c);
  const auto at = std::find(group.begin(), group.end(), &from);
  const int n = static_cast<int>(group.size());
  if (at == group.end() || n < 2) return nullptr;
  const int i = static_cast<int>(at - group.begin());
  return group[static_cast<size_t>(((i + step) % n + n) % n)];
}

void Form::SetFocusedControl(Control* control) {
  if (focused_ == control) return;
  Control* previous = focused_;
  focused_ = control;
  if (previous) previous->FocusLost();
  if (control) control->FocusGained();
}

void Form::UserMoved(int left, int top) {
  bounds_.left = left;
  bounds_.top = top;
}

void Form::UserMouseDown(int x, int y, int button) {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control& c = **it;
    if (!c.IsPainted() || !c.Visible() || !c.Bounds().Contains(x, y)) continue;
    if (c.kind() == Kind::Strip) break;  // strips take no input: the press is the form's
    c.UserMouseDown(button);
    return;
  }
  OnMouseDown.Raise(button);
}

Rect CentredOver(const Rect& over, int width, int height) {
  return Rect{std::max(0, over.left + (over.width - width) / 2),
              std::max(0, over.top + (over.height - height) / 2), width, height};
}

}  // namespace nf::widgets
