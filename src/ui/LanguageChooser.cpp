#include "ui/LanguageChooser.h"

#include "ui/Desktop.h"
#include "widgets/Application.h"

namespace nf::ui {

TForm4::TForm4(widgets::Application& app)
    : Form(app, Args{.name = "Form4", .width = 398, .height = 138}) {}

void TForm4::PlaceForFirstShow() {
  const widgets::Rect r = CentredOnDesktop(App().platform(), Bounds().width, Bounds().height);
  SetPosition(r.left, r.top);
}

}  // namespace nf::ui
