#pragma once

#include "widgets/Form.h"

namespace nf::ui {

// The language chooser.
class TForm4 : public widgets::Form {
 public:
  explicit TForm4(widgets::Application& app);

 protected:
  // Centred on the desktop, not over the main window.
  void PlaceForFirstShow() override;
};

}  // namespace nf::ui
