#include "widgets/ComboBox.h"

#include <utility>

namespace nf::widgets {

ComboBox::ComboBox(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), Kind::ComboBox,
              Common{.bounds = args.bounds, .font = args.font, .showHint = args.showHint}),
      args_(std::move(args)),
      items_(std::move(args_.items)) {
  SetHint(args_.hint);
}

void ComboBox::SetItems(std::vector<std::wstring> items) {
  if (items_ == items) return;
  items_ = std::move(items);
  if (index_ >= Count()) index_ = -1;
  Notify(Prop::Items);
  SetCaption(Text());
}

void ComboBox::SetItem(int index, const std::wstring& text) {
  if (index < 0 || index >= Count() || items_[index] == text) return;
  items_[index] = text;
  Notify(Prop::Items);
  SetCaption(Text());
}

void ComboBox::Add(const std::wstring& text) {
  items_.push_back(text);
  Notify(Prop::Items);
}

void ComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count() || index == index_) return;
  index_ = index;
  Notify(Prop::ItemIndex);
  SetCaption(Text());
  OnChange.Raise();
}

void ComboBox::UserDropDown() {
  dropped_ = true;
  passed_ = index_;
}

void ComboBox::UserSelect(int index) {
  if (!dropped_) {
    SetItemIndex(index);
    return;
  }
  if (index >= -1 && index < Count()) passed_ = index;
}

void ComboBox::UserCloseUp(ListClose how) {
  if (!dropped_) return;
  dropped_ = false;
  if (how == ListClose::Settle && passed_ != index_) {
    SetItemIndex(passed_);
    return;
  }
  // The native list may still show a row passed on the way.
  Notify(Prop::ItemIndex);
}

std::wstring ComboBox::Text() const { return index_ >= 0 ? items_[index_] : std::wstring(); }

}  // namespace nf::widgets
