#include "ui/Unit5.h"

namespace nf::ui {

TForm5::TForm5(app::Application& app)
    : Form(app, Args{.name = "Form5", .width = 380, .height = 296, .stayOnTop = true}) {}

}  // namespace nf::ui
