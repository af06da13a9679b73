#include "widgets/Image.h"

#include <utility>

namespace nf::widgets {

Image::Image(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), Kind::Image,
              Common{.bounds = args.bounds, .showHint = args.showHint}),
      picture_(std::move(args.picture)),
      handCursor_(args.handCursor),
      link_(args.link) {
  SetHint(args.hint);
}

}  // namespace nf::widgets
