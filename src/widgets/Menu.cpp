#include "widgets/Menu.h"

namespace nf::widgets {

MenuItem& MenuItem::Add(std::string name, std::wstring caption) {
  items_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
  return *items_.back();
}

}  // namespace nf::widgets
