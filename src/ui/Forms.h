#pragma once

namespace nf {

namespace ui {
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
}  // namespace ui

// True on the Windows NT family; set once when the main window is created.
extern bool IsNT;

// The five windows and the notice, each created once at start and alive until the program
// ends.
extern ui::TForm1* Form1;
extern ui::TForm2* Form2;
extern ui::TForm3* Form3;
extern ui::TForm4* Form4;
extern ui::TForm5* Form5;
extern ui::TForm6* Form6;

}  // namespace nf
