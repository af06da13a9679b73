#include "ui/CentredOnDesktop.h"

#include "widgets/Form.h"

namespace nf::ui {

widgets::Rect CentredOnDesktop(Platform& platform, int width, int height) {
  const widgets::Rect desktop{0, 0, platform.GetSystemMetrics(win::kSmCxVirtualScreen),
                              platform.GetSystemMetrics(win::kSmCyVirtualScreen)};
  return widgets::CentredOver(desktop, width, height);
}

}  // namespace nf::ui
