#include "ui/Forms.h"

namespace nf {

bool IsNT = false;
ui::TForm1* Form1 = nullptr;
ui::TForm2* Form2 = nullptr;
ui::TForm3* Form3 = nullptr;
ui::TForm4* Form4 = nullptr;
ui::TForm5* Form5 = nullptr;
ui::TForm6* Form6 = nullptr;

}  // namespace nf
