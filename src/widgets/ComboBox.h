#pragma once

#include <vector>

#include "widgets/Control.h"

namespace nf::widgets {

// Pick-only drop-down list. The change notification fires only when the index really
// changes, whether code or the user changed it.
class ComboBox : public Control {
 public:
  struct Args {
    Rect bounds{};
    std::vector<std::wstring> items{};
    Font font{};
    std::wstring hint{};
    bool showHint = false;
    Color hotBackground = colors::SkyBlue;  // pointer over it
    Color focusedText = colors::Default;
    Color focusedBorder = colors::Default;
    bool handCursor = true;
  };

  ComboBox(Form& owner, std::string name, Args args);

  const std::vector<std::wstring>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // Replaces every row; the selection is kept when it still names a row, else it becomes -1
  // without a notification (nobody has picked anything).
  void SetItems(std::vector<std::wstring> items);
  void SetItem(int index, const std::wstring& text);
  void Clear() { SetItems({}); }
  void Add(const std::wstring& text);

  int ItemIndex() const { return index_; }
  // Values outside -1 .. Count()-1 are refused and leave the index as it was.
  void SetItemIndex(int index);
  // The text of the selected row, empty when none.
  std::wstring Text() const;

  const Args& Look() const { return args_; }

  Event<> OnChange;

  void UserSelect(int index) { SetItemIndex(index); }

 private:
  Args args_;
  std::vector<std::wstring> items_{};
  int index_ = -1;
};

}  // namespace nf::widgets
