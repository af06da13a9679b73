#include "ui/Unit2.h"

namespace nf::ui {

using namespace widgets;

TForm2::TForm2(app::Application& app)
    : Form(app, Args{.name = "Form2", .width = 330, .height = 300, .stayOnTop = true}),
      cxComboBox1(Add<ComboBox>("cxComboBox1",
                                ComboBox::Args{.bounds = {120, 64, 193, 24},
                                               .items = {L"Türkçe", L"English"},
                                               .font = Font{L"MS Sans Serif", 13},
                                               .showHint = true,
                                               .focusedBorder = colors::Maroon})),
      cxMemo1(Add<TextEdit>("cxMemo1", TextEdit::Args{.bounds = {120, 104, 193, 49},
                                                      .font = Font{L"MS Sans Serif", 11},
                                                      .showHint = true,
                                                      .multiLine = true,
                                                      .verticalScrollBar = true})),
      cxTextEdit1(Add<TextEdit>("cxTextEdit1", TextEdit::Args{.bounds = {120, 168, 193, 21},
                                                              .font = Font{L"MS Sans Serif", 11},
                                                              .showHint = true})),
      loop(Add<CheckBox>("loop", CheckBox::Args{.bounds = {120, 192, 81, 17},
                                               .caption = L"Tekrarla",
                                               .font = Font{L"MS Sans Serif", 11, true, false,
                                                            colors::Navy},
                                               .showHint = true})) {}

}  // namespace nf::ui
