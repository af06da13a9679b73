#pragma once

#include <vector>

#include "widgets/Control.h"

namespace nf::widgets {

// How the user closed a dropped-down list.
enum class ListClose {
  Settle,   // on a row: that row is the choice (Enter, a click on a row)
  Dismiss,  // without a choice: the index stays as it was (Escape, a click elsewhere)
};

// Pick-only drop-down list. The change notification fires only when the index really
// changes, whether code or the user changed it. While the user has the list dropped down,
// the rows passed on the way are only shown: the row settled on counts when the list closes.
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

  bool DroppedDown() const { return dropped_; }
  // Enter closes a dropped-down list on its row.
  bool KeepsEnter() const override { return dropped_; }

  // The user opened the list.
  void UserDropDown();
  // The user moved to a row: taken at once while the list is closed, kept for the close while
  // it is dropped down.
  void UserSelect(int index);
  // The user closed the dropped-down list, on the row last passed or without a choice. A
  // dismissed list shows the index as it was again.
  void UserCloseUp(ListClose how);

 private:
  Args args_;
  std::vector<std::wstring> items_{};
  int index_ = -1;
  bool dropped_ = false;
  // The row the user is on in the dropped-down list.
  int passed_ = -1;
};

}  // namespace nf::widgets
