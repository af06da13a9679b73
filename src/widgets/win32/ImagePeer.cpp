#include "widgets/win32/ImagePeer.h"

#include <windowsx.h>

#include <algorithm>

#include "widgets/Form.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/PrivateMessages.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

ImagePeer::ImagePeer(Image& image, PeerHost& host)
    : SingleWindowPeer(image, host, Painting::Own), image_(image) {}

void ImagePeer::CreateWindows(UINT id) {
  // A class of our own without a background brush: the window paints all of its area itself,
  // or none of it.
  MakeWindow(id, Class::Own, L"NightfoldImage", image_.Link() ? WS_TABSTOP : 0, L"");
  // A new child window goes beneath its siblings; an image made later lies over the ones
  // before it and takes the pointer there.
  SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ImagePeer::Focus() {
  if (image_.Link()) SingleWindowPeer::Focus();
}

void ImagePeer::RepaintBeneath() {
  RECT r{};
  GetWindowRect(hwnd(), &r);
  MapWindowPoints(nullptr, GetParent(hwnd()), reinterpret_cast<POINT*>(&r), 2);
  RedrawWindow(GetParent(hwnd()), &r, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void ImagePeer::DrawLinkFocus(HDC dc) {
  const HWND focus = GetFocus();
  if (!focus) return;
  const Scale scale = GetScale();
  const Rect own = scale(image_.Bounds());
  for (const auto& c : image_.Owner().Controls()) {
    if (c->kind() != Kind::Image || c.get() == &image_) continue;
    if (!static_cast<const Image&>(*c).Link() || reinterpret_cast<HWND>(c->Handle()) != focus)
      continue;
    if (!host_.FocusCuesShown()) continue;
    const Rect link = scale(c->Bounds());
    const RECT r{link.left - own.left, link.top - own.top, link.right() - own.left,
                 link.bottom() - own.top};
    DrawFocusCue(dc, r, scale);
  }
}

void ImagePeer::ScaleChanged() {
  // Drawn again at the new scale, not stretched.
  picture_.reset();
  SingleWindowPeer::ScaleChanged();
}

void ImagePeer::Render(HDC compatible) {
  const Picture& picture = image_.GetPicture();
  const Scale scale = GetScale();
  const int width = scale(picture.width);
  const int height = scale(picture.height);
  UniqueMemoryDc memory(CreateCompatibleDC(compatible));
  UniqueBitmap bitmap(CreateCompatibleBitmap(compatible, width, height));
  if (!memory || !bitmap) return;
  const HGDIOBJ oldBitmap = SelectObject(memory.get(), bitmap.get());
  const HDC dc = memory.get();
  const RECT all{0, 0, width, height};
  FillSteps(dc, all, Resolve(picture.from, 0), Resolve(picture.to, 0), height, true);

  for (const Picture::Shape& shape : picture.shapes) {
    const RECT r = scale.ToRECT(shape.bounds);
    const HGDIOBJ brush = shape.fill == colors::Default ? GetStockObject(NULL_BRUSH)
                                                        : host_.Gdi().Brush(Resolve(shape.fill, 0));
    // An inside frame keeps a thick pen within the shape, as the thin one is.
    UniquePen pen(shape.frame == colors::Default
                      ? nullptr
                      : CreatePen(scale.Line() > 1 ? PS_INSIDEFRAME : PS_SOLID, scale.Line(),
                                  Resolve(shape.frame, 0)));
    SelectObjectScope selectBrush(dc, brush);
    SelectObjectScope selectPen(dc, pen ? pen.get() : GetStockObject(NULL_PEN));
    // Without a pen the filled shape is one pixel smaller on the right and bottom.
    const int grow = pen ? 0 : 1;
    if (shape.ellipse) {
      Ellipse(dc, r.left, r.top, r.right + grow, r.bottom + grow);
    } else {
      Rectangle(dc, r.left, r.top, r.right + grow, r.bottom + grow);
    }
  }

  for (const Picture::Text& text : picture.texts)
    DrawCaption(dc, text.text, scale.ToRECT(text.bounds), host_.Gdi().Font(text.font, scale.Dpi()),
                Resolve(text.font.color, GetSysColor(COLOR_WINDOWTEXT)),
                (text.centred ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                    DT_END_ELLIPSIS);
  SelectObject(dc, oldBitmap);
  picture_ = std::move(bitmap);
}

void ImagePeer::Paint(HDC target, const RECT&) {
  const Picture& picture = image_.GetPicture();
  if (picture.Empty()) return;
  if (!picture_) Render(target);
  RECT client{};
  GetClientRect(hwnd(), &client);
  BufferedDc buffer(target, client);
  const HDC dc = buffer.get();
  const int width = GetScale()(picture.width);
  const int height = GetScale()(picture.height);
  if (width < client.right || height < client.bottom) {
    // The form's painting beneath the part the picture leaves open.
    POINT origin{0, 0};
    MapWindowPoints(hwnd(), GetParent(hwnd()), &origin, 1);
    POINT old{};
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    SendMessageW(GetParent(hwnd()), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
  }
  if (!picture_) return;
  UniqueMemoryDc memory(CreateCompatibleDC(dc));
  if (!memory) return;
  const HGDIOBJ oldBitmap = SelectObject(memory.get(), picture_.get());
  BitBlt(dc, 0, 0, std::min<int>(width, client.right), std::min<int>(height, client.bottom),
         memory.get(), 0, 0, SRCCOPY);
  SelectObject(memory.get(), oldBitmap);
  DrawLinkFocus(dc);
}

LRESULT ImagePeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      if (ShowHandCursor(image_.HandCursor(), lParam)) return TRUE;
      return Default(message, wParam, lParam);
    case WM_LBUTTONDOWN:
      // Held before the handler runs: a handler that takes the pointer away (a window drag)
      // ends the press, so its release is no click.
      SetCapture(hwnd());
      pressed_ = true;
      image_.UserMouseDown(1);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      image_.UserMouseDown(PressedButton(message));
      return 0;
    case WM_LBUTTONUP: {
      if (!pressed_) return 0;
      pressed_ = false;
      if (GetCapture() == hwnd()) ReleaseCapture();
      const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT client{};
      GetClientRect(hwnd(), &client);
      if (PtInRect(&client, pt)) image_.UserClick();
      return 0;
    }
    case WM_CAPTURECHANGED:
      pressed_ = false;
      return 0;
    case WM_NF_READER_ACTION:
      if (image_.Link()) image_.UserClick();
      return 0;
    case WM_KEYDOWN:
      // A link opens by Enter or Space, once per press.
      if (image_.Link() && (wParam == VK_RETURN || wParam == VK_SPACE)) {
        if (!(lParam & (1 << 30))) image_.UserClick();
        return 0;
      }
      return Default(message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT result = SingleWindowPeer::HandleMessage(message, wParam, lParam);
      if (image_.Link()) RepaintBeneath();
      return result;
    }
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
