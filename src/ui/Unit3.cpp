#include "ui/Unit3.h"

namespace nf::ui {

TForm3::TForm3(app::Application& app)
    : Form(app, Args{.name = "Form3", .width = 455, .height = 134, .stayOnTop = true}) {}

}  // namespace nf::ui
