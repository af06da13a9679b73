#include "widgets/TextControls.h"

#include <utility>

#include "platform/Utf16.h"
#include "widgets/Form.h"

namespace nf::widgets {

Label::Label(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), Kind::Label,
              Common{.bounds = args.bounds,
                     .caption = std::move(args.caption),
                     .font = std::move(args.font)}),
      shadow_(args.shadow),
      noPrefix_(args.noPrefix) {}

TextEdit::TextEdit(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), args.multiLine ? Kind::Memo : Kind::TextEdit,
              Common{.bounds = args.bounds, .font = args.font, .showHint = args.showHint}),
      args_(std::move(args)) {
  SetHint(args_.hint);
}

std::wstring TextEdit::Limited(const std::wstring& text) const {
  if (args_.maxLength == 0) return text;
  return CutToUnits(text, args_.maxLength);
}

CheckBox::CheckBox(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), args.radio ? Kind::RadioButton : Kind::CheckBox,
              Common{.bounds = args.bounds,
                     .caption = std::move(args.caption),
                     .font = std::move(args.font),
                     .showHint = args.showHint}),
      radio_(args.radio) {
  SetHint(args.hint);
}

void CheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  Notify(Prop::Checked);
}

}  // namespace nf::widgets
