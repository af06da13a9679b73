#include "widgets/AddressOpener.h"

namespace nf::widgets {

std::intptr_t AddressOpener::Open(WindowHandle owner, const std::wstring& address) {
  if (!apartmentAsked_) {
    // Asked once and kept until the program ends. A thread already in an apartment of another
    // kind stays in it, and a system without COM still opens what needs none: the shell is
    // asked either way.
    platform_.CoInitializeEx(win::kCoInitApartmentThreaded | win::kCoInitDisableOle1Dde);
    apartmentAsked_ = true;
  }
  return platform_.ShellExecuteW(owner, L"open", address, L"", L"", win::kSwShowMaximized);
}

}  // namespace nf::widgets
