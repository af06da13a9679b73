#pragma once

#include <windows.h>

#include <string>

#include "widgets/ComboBox.h"
#include "widgets/win32/Dpi.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

class GdiCache;

struct ClosedField;

// Draws the closed field of a pick-only list in the design's flat look: a thin border and a
// raised drop button at rest; while focused, the model's focused border (none by default)
// and a flat button; while dropped, a sunk button. The picked row's text is centred.
class ComboFieldPainter {
 public:
  ComboFieldPainter(const ComboBox& combo, GdiCache& gdi, Scale scale, HFONT font)
      : combo_(combo), gdi_(gdi), scale_(scale), font_(font), contrast_(SystemColours()) {}

  // Covers every pixel of `client` in `dc`, showing `row` as the picked row.
  void Paint(HDC dc, const RECT& client, const ClosedField& field, const std::wstring& row) const;

 private:
  // The field's colours, and how the focus shows.
  struct Ink {
    COLORREF back;
    COLORREF text;
    bool highlighted;  // the text lies on the system's highlight band
    bool cue;          // the dotted focus rectangle
  };

  Ink InkFor(const ClosedField& field) const;
  // Draws the border the field has in its state; returns the area inside it.
  RECT DrawBorder(HDC dc, const RECT& client, const ClosedField& field) const;
  // Draws the drop button at the right of `inner`; returns its area.
  RECT DrawButton(HDC dc, const RECT& inner, const ClosedField& field) const;

  const ComboBox& combo_;
  GdiCache& gdi_;
  const Scale scale_;
  const HFONT font_;
  // High contrast or a dark scheme: the system's colours where the design has its own.
  const bool contrast_;
};

// The closed field of a drop-down list as it stands at one moment.
struct ClosedField {
  bool focused = false;
  bool enabled = true;
  bool dropped = false;    // the list is open below it
  bool hot = false;        // the pointer is over it
  bool cuesShown = false;  // the form shows focus cues
};

}  // namespace nf::widgets::win32
