#pragma once

#include <functional>
#include <string>

#include "platform/Platform.h"
#include "platform/TimeOfDay.h"
#include "widgets/Control.h"

namespace nf::widgets {

// A digital clock face showing the local time. The native side calls Tick() every 450 ms on
// the user-interface thread and does not tick again until the previous tick, with whatever
// a derived clock does in it, has returned.
class Clock : public Control {
 public:
  static constexpr int kTickPeriodMs = 450;
  static constexpr int kCells = 8;  // HH:MM:SS, each cell as wide as "8"
  static constexpr unsigned kAllCells = (1u << kCells) - 1;

  struct Args {
    Rect bounds{};
    Font font{L"Arial", 23, true, false, colors::Maroon, true};
    Color background = colors::White;
  };

  Clock(Form& owner, std::string name, Platform& platform, Args args);

  // Draws the face, then lets a derived clock act on the time. Returns how long after its
  // reading of the time the face stays as drawn: until the next whole second. A derived clock
  // acts only when a whole second begins as well, so a tick before then would do nothing.
  Millis Tick();

  // The face: the text last drawn (also the control's caption) and which of its eight cells
  // changed at the last drawing (bit i for cell i), so the native side redraws only those.
  const std::wstring& FaceText() const { return Caption(); }
  unsigned ChangedCells() const { return changedCells_; }
  Color Background() const { return background_; }
  // The one character drawn between the parts of the face.
  wchar_t Separator() const { return separator_; }
  // The system announced a settings change: the separator is read again and the whole face
  // counts as changed.
  void SettingsChanged();

 protected:
  Millis Now();
  Platform& platform() const { return platform_; }
  // Runs after the face of each tick has been drawn.
  virtual void Ticked() {}

 private:
  void ReadSeparator();
  void DrawFace(Millis now, bool whole);

  Platform& platform_;
  Color background_;
  wchar_t separator_ = L':';
  unsigned changedCells_ = 0;
};

// Size of one face cell (the extent of "8") in a font of the given character height.
struct CellExtent {
  int width = 0;
  int height = 0;
};

// Fits the clock's font to its face. The character height starts at 7/10 of the face height
// (the main window's 33 px face gives its design height of 23 px) and is lowered one pixel at
// a time until eight cells fit across the face and one cell fits in its height; 1 px at the
// least. `measure` tells the cell extent for a character height.
int FitFaceFontHeight(int faceWidth, int faceHeight,
                      const std::function<CellExtent(int characterHeight)>& measure);

}  // namespace nf::widgets
