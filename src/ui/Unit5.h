#pragma once

#include "widgets/Form.h"

namespace nf::ui {

// The about window.
class TForm5 : public widgets::Form {
 public:
  explicit TForm5(app::Application& app);
};

}  // namespace nf::ui
