#include "ui/WindowMove.h"

#include "widgets/Application.h"

namespace nf::ui {

void StartWindowMove(widgets::Form& form) {
  Platform& platform = form.App().platform();
  platform.ReleaseCapture();
  platform.SendMessageW(form.Handle(), win::kWmSysCommand, win::kScDragMove, 0);
}

}  // namespace nf::ui
