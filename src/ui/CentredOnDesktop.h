#pragma once

#include "platform/Platform.h"
#include "widgets/Types.h"

namespace nf::ui {

// A window of the given size centred on the desktop (all monitors together).
widgets::Rect CentredOnDesktop(Platform& platform, int width, int height);

}  // namespace nf::ui
