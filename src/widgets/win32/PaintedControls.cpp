#include "widgets/win32/PaintedControls.h"

#include "widgets/PaintedControls.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

namespace {

// Under high contrast the gradients give way to flat system colours: strips in the button
// face, header bars in the highlight with the highlight text, painted text in the button text
// (it lies on a strip).
void PaintStrip(HDC dc, const Strip& strip, Scale scale) {
  const RECT r = scale.ToRECT(strip.Bounds());
  if (SystemColours()) {
    FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
    return;
  }
  const int extent = strip.Vertical() ? r.bottom - r.top : r.right - r.left;
  FillSteps(dc, r, Resolve(strip.From(), Resolve(colors::StripFrom, 0)),
            Resolve(strip.To(), Resolve(colors::StripTo, 0)), extent, strip.Vertical());
}

void PaintHeaderBar(HDC dc, const HeaderBar& header, HFONT font, Scale scale) {
  constexpr int kBands = 32;
  const int inset = scale(4);
  const RECT r = scale.ToRECT(header.Bounds());
  const bool contrast = SystemColours();
  if (contrast) {
    FillSolid(dc, r, GetSysColor(COLOR_HIGHLIGHT));
  } else {
    FillSteps(dc, r, Resolve(header.From(), GetSysColor(COLOR_HOTLIGHT)),
              Resolve(header.To(), Resolve(colors::SkyBlue, 0)), kBands, true);
  }
  RECT text = r;
  InflateRect(&text, -inset, -inset);
  DrawCaption(dc, header.Caption(), text, font,
              contrast ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                       : Resolve(header.GetFont().color, GetSysColor(COLOR_WINDOWTEXT)),
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void PaintText(HDC dc, const PaintedText& text, HFONT font, Scale scale) {
  DrawCaption(dc, text.Caption(), scale.ToRECT(text.Bounds()), font,
              SystemColours() ? GetSysColor(COLOR_BTNTEXT)
                              : Resolve(text.GetFont().color, GetSysColor(COLOR_WINDOWTEXT)),
              DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace

// Hiding a control invalidates its rectangle too, so the next paint covers it with the background
// and skips the control. The FALSE leaves out the erase, since PaintForm fills the area itself.
void PaintedPeer::Changed(Prop what) {
  switch (what) {
    case Prop::Caption:
    case Prop::Look:
    case Prop::Visible:
    case Prop::Bounds: {
      const RECT r = form_.GetScale().ToRECT(control_.Bounds());
      InvalidateRect(form_.ParentWindow(), &r, FALSE);
      break;
    }
    default:
      break;
  }
}

void PaintForm(HDC dc, const RECT& area, const Form& form, GdiCache& gdi, Scale scale) {
  BufferedDc buffer(dc, area);
  const HDC target = buffer.get();
  FillSolid(target, area,
            SystemColours() ? GetSysColor(COLOR_WINDOW)
                            : Resolve(form.GetColor(), GetSysColor(COLOR_BTNFACE)));
  for (const auto& c : form.Controls()) {
    if (!c->IsPainted() || !c->Visible()) continue;
    RECT r = scale.ToRECT(c->Bounds());
    RECT overlap{};
    if (!IntersectRect(&overlap, &r, &area)) continue;
    switch (c->kind()) {
      case Kind::Strip:
        PaintStrip(target, static_cast<const Strip&>(*c), scale);
        break;
      case Kind::HeaderBar:
        PaintHeaderBar(target, static_cast<const HeaderBar&>(*c),
                       gdi.Font(c->GetFont(), scale.Dpi()), scale);
        break;
      case Kind::PaintedText:
        PaintText(target, static_cast<const PaintedText&>(*c), gdi.Font(c->GetFont(), scale.Dpi()),
                  scale);
        break;
      default:
        break;
    }
  }
}

}  // namespace nf::widgets::win32
