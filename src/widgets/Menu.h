#pragma once

#include <memory>
#include <string>
#include <vector>

#include "widgets/Event.h"

namespace nf::widgets {

// An item of a popup menu: a command, a separator (caption "-") or a submenu holding items of
// its own. The native menu is built from these models each time it opens, so a hidden item
// is simply absent and a changed caption needs no notification.
class MenuItem {
 public:
  MenuItem(std::string name, std::wstring caption) : name_(std::move(name)), caption_(caption) {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& Name() const { return name_; }
  const std::wstring& Caption() const { return caption_; }
  void SetCaption(const std::wstring& caption) { caption_ = caption; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsSeparator() const { return caption_ == L"-"; }

  // Adds an item at the end of this item's submenu.
  MenuItem& Add(std::string name, std::wstring caption);
  const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }

  // Runs the item's handler, as a pick from the menu does once the menu has closed.
  void Click() const { OnClick.Raise(); }
  Event<> OnClick;

 private:
  std::string name_;
  std::wstring caption_;
  bool visible_ = true;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

// A popup menu: its top-level items live in an unnamed root item.
class PopupMenu : public MenuItem {
 public:
  explicit PopupMenu(std::string name) : MenuItem(std::move(name), L"") {}
};

}  // namespace nf::widgets
