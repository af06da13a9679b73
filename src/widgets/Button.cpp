#include "widgets/Button.h"

#include <utility>

namespace nf::widgets {

Button::Button(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), Kind::Button,
              Common{.bounds = args.bounds,
                     .caption = args.caption,
                     .font = args.font,
                     .color = args.rest,
                     .showHint = args.showHint}),
      args_(std::move(args)) {
  SetHint(args_.hint);
}

void Button::UserClick() {
  if (!Enabled()) return;
  if (TakesFocus() && !Focused()) SetFocus();
  Click();
}

}  // namespace nf::widgets
