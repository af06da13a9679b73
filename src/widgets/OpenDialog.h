#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Platform.h"

namespace nf::widgets {

// The system's file-open dialog as a component of a form. It keeps its own file name: the
// dialog opens on it, and a confirmed dialog replaces it with the chosen path.
class OpenDialog {
 public:
  struct Args {
    // Pairs of description and pattern, all separated by "|": "Sounds|*.wav|All|*.*".
    std::wstring filter{};
    int filterIndex = 1;  // the pair selected first, from 1
    std::wstring fileName{};
    std::uint32_t options = win::kOfnHideReadOnly | win::kOfnEnableSizing;
  };

  OpenDialog(Platform& platform, Args args) : platform_(platform), args_(std::move(args)) {}

  const std::wstring& FileName() const { return args_.fileName; }
  // Shows the dialog owned by `owner` and waits for the user: true when a file was chosen.
  bool Execute(WindowHandle owner);

 private:
  Platform& platform_;
  Args args_;
};

// A "|"-separated filter in the system's form: every part ended by a NUL. The system wants
// one more NUL at the end, which the string's own terminator provides.
std::wstring SystemFilter(const std::wstring& filter);

}  // namespace nf::widgets
