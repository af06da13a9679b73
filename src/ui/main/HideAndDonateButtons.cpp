#include <string>

#include "ui/Links.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::ui {

void TForm1::cxButton3Click() { HideToTray(); }

void TForm1::JvTransparentButton1Click() {
  // The browser reports its own failures; the shell gets our window to own any message.
  const std::wstring address = std::wstring(L"https://") + links::kDonationHost +
                               L"/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=" +
                               links::kDonationButtonId;
  App().Addresses().Open(Handle(), address);
}

}  // namespace nf::ui
