#pragma once

#include "widgets/Form.h"

namespace nf::ui {

// The reminder window.
class TForm3 : public widgets::Form {
 public:
  explicit TForm3(app::Application& app);
};

}  // namespace nf::ui
