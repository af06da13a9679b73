#pragma once

#include "widgets/Form.h"

namespace nf::ui {

// Lets the user drag a borderless window: as if its caption had been pressed.
void StartWindowMove(widgets::Form& form);

}  // namespace nf::ui
