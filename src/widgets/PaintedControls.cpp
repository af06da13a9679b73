#include "widgets/PaintedControls.h"

#include <utility>

namespace nf::widgets {

Strip::Strip(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), Kind::Strip, Common{.bounds = args.bounds}),
      from_(args.from),
      to_(args.to),
      vertical_(args.vertical) {
  // A strip is a disabled control: presses fall through to the form.
  SetEnabled(false);
}

HeaderBar::HeaderBar(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), Kind::HeaderBar,
              Common{.bounds = args.bounds,
                     .caption = std::move(args.caption),
                     .font = std::move(args.font)}),
      from_(args.from),
      to_(args.to) {}

PaintedText::PaintedText(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), Kind::PaintedText,
              Common{.bounds = args.bounds,
                     .caption = std::move(args.caption),
                     .font = std::move(args.font)}) {}

}  // namespace nf::widgets
