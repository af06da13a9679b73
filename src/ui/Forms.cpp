#include "ui/Forms.h"

#include "ui/OptionsWindow.h"

namespace nf {

bool IsNT = false;
ui::TForm1* Form1 = nullptr;
ui::TForm2* Form2 = nullptr;
ui::TForm3* Form3 = nullptr;
ui::TForm4* Form4 = nullptr;
ui::TForm5* Form5 = nullptr;

std::optional<texts::Language> ChosenLanguage() {
  switch (Form2 ? Form2->cxComboBox1.ItemIndex() : -1) {
    case static_cast<int>(texts::Language::Turkish):
      return texts::Language::Turkish;
    case static_cast<int>(texts::Language::English):
      return texts::Language::English;
    default:
      return std::nullopt;
  }
}

}  // namespace nf
