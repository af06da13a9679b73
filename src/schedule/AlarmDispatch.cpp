// What runs when the clock raises its alarm.
#include "ui/Unit1.h"

namespace nf::ui {

void TForm1::JvClock1Alarm() {}

}  // namespace nf::ui
