#pragma once

#include <functional>
#include <string>

#include "platform/Platform.h"
#include "widgets/Control.h"
#include "widgets/TimeOfDay.h"

namespace nf::schedule {

// The main window's digital clock with its alarm. A tick draws the face, then checks the
// alarm; the native side calls Tick() every 450 ms on the user-interface thread and does not
// tick again until the previous tick, alarm handler included, has returned.
class AlarmClock : public widgets::Control {
 public:
  static constexpr int kTickPeriodMs = 450;
  static constexpr int kCells = 8;  // HH:MM:SS, each cell as wide as "8"
  static constexpr unsigned kAllCells = (1u << kCells) - 1;

  struct Args {
    widgets::Rect bounds{};
    widgets::Font font{L"Arial", 23, true, false, widgets::colors::Maroon, true};
    widgets::Color background = widgets::colors::White;
  };

  AlarmClock(widgets::Form& owner, std::string name, Platform& platform, Args args);

  bool AlarmEnabled() const { return alarmEnabled_; }
  // A plain switch: writing it has no other effect.
  void SetAlarmEnabled(bool enabled) { alarmEnabled_ = enabled; }
  Millis AlarmTime() const { return alarmTime_; }
  bool AlarmPending() const { return alarmPending_; }
  // Stores the time of day and decides against the current time whether the alarm is still
  // due today. Leaves AlarmEnabled alone. A value of a day or more keeps only its time of
  // day, as a date-and-time value drops its date.
  void SetAlarmTimeOfDay(Millis timeOfDay);

  void Tick();
  widgets::Event<> OnAlarm;

  // The face: the text last drawn (also the control's caption) and which of its eight cells
  // changed at the last drawing (bit i for cell i), so the native side redraws only those.
  const std::wstring& FaceText() const { return Caption(); }
  unsigned ChangedCells() const { return changedCells_; }
  widgets::Color Background() const { return background_; }
  // The one character drawn between the parts of the face.
  wchar_t Separator() const { return separator_; }
  // The system announced a settings change: the separator is read again and the whole face
  // counts as changed.
  void SettingsChanged();

 private:
  Millis Now();
  void ReadSeparator();
  void DrawFace(Millis now, bool whole);
  void CheckAlarm();
  void Recompute(Millis now);

  Platform& platform_;
  widgets::Color background_;
  wchar_t separator_ = L':';
  Millis alarmTime_ = 0;
  bool alarmEnabled_ = false;
  bool alarmPending_ = true;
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

}  // namespace nf::schedule
