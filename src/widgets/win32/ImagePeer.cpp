#include "widgets/win32/ImagePeer.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/Error.h"
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

namespace {

constexpr const wchar_t* kClassName = L"NightfoldImage";

}  // namespace

ImagePeer::ImagePeer(Image& image, FormWindow& form)
    : Window(form.App()), image_(image), form_(form) {}

void ImagePeer::CreateWindows(UINT id) {
  // No background brush: the window paints all of its area itself, or none of it.
  RegisterClassOnce(kClassName, 0, nullptr, nullptr);
  const Rect& b = image_.Bounds();
  const DWORD style =
      WS_CHILD | (image_.Visible() ? WS_VISIBLE : 0) | (image_.Enabled() ? 0 : WS_DISABLED);
  if (!Create(0, kClassName, L"", style, b.left, b.top, b.width, b.height, form_.hwnd(),
              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    throw Error(L"Cannot create the image " +
                std::wstring(image_.Name().begin(), image_.Name().end()));
  // A new child window goes beneath its siblings; an image made later lies over the ones
  // before it and takes the pointer there.
  SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ApplyCommon(Prop::Hint, hwnd(), image_, form_.Hints());
}

void ImagePeer::Changed(Prop what) { ApplyCommon(what, hwnd(), image_, form_.Hints()); }

void ImagePeer::Render(HDC compatible) {
  const Picture& picture = image_.GetPicture();
  UniqueMemoryDc memory(CreateCompatibleDC(compatible));
  UniqueBitmap bitmap(CreateCompatibleBitmap(compatible, picture.width, picture.height));
  if (!memory || !bitmap) return;
  const HGDIOBJ oldBitmap = SelectObject(memory.get(), bitmap.get());
  const HDC dc = memory.get();
  const RECT all{0, 0, picture.width, picture.height};
  FillSteps(dc, all, Resolve(picture.from, 0), Resolve(picture.to, 0), picture.height, true);

  for (const Picture::Shape& shape : picture.shapes) {
    const RECT r = ToRect(shape.bounds);
    UniqueBrush brush(shape.fill == colors::Default ? nullptr
                                                    : CreateSolidBrush(Resolve(shape.fill, 0)));
    UniquePen pen(shape.frame == colors::Default ? nullptr
                                                 : CreatePen(PS_SOLID, 1, Resolve(shape.frame, 0)));
    SelectObjectScope selectBrush(dc, brush ? brush.get() : GetStockObject(NULL_BRUSH));
    SelectObjectScope selectPen(dc, pen ? pen.get() : GetStockObject(NULL_PEN));
    // Without a pen the filled shape is one pixel smaller on the right and bottom.
    const int grow = pen ? 0 : 1;
    if (shape.ellipse) {
      Ellipse(dc, r.left, r.top, r.right + grow, r.bottom + grow);
    } else {
      Rectangle(dc, r.left, r.top, r.right + grow, r.bottom + grow);
    }
  }

  const int oldMode = SetBkMode(dc, TRANSPARENT);
  for (const Picture::Text& text : picture.texts) {
    if (text.text.empty()) continue;
    SelectObjectScope selectFont(dc, form_.Fonts().Get(text.font));
    SetTextColor(dc, Resolve(text.font.color, GetSysColor(COLOR_WINDOWTEXT)));
    RECT r = ToRect(text.bounds);
    DrawTextW(dc, text.text.c_str(), static_cast<int>(text.text.size()), &r,
              (text.centred ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                  DT_END_ELLIPSIS);
  }
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldBitmap);
  picture_ = std::move(bitmap);
}

void ImagePeer::Paint(HDC target) {
  const Picture& picture = image_.GetPicture();
  if (picture.Empty()) return;
  if (!picture_) Render(target);
  RECT client{};
  GetClientRect(hwnd(), &client);
  BufferedDc buffer(target, client);
  const HDC dc = buffer.get();
  if (picture.width < client.right || picture.height < client.bottom) {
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
  BitBlt(dc, 0, 0, std::min<int>(picture.width, client.right),
         std::min<int>(picture.height, client.bottom), memory.get(), 0, 0, SRCCOPY);
  SelectObject(memory.get(), oldBitmap);
}

LRESULT ImagePeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      const HDC dc = BeginPaint(hwnd(), &ps);
      if (dc) Paint(dc);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SETCURSOR:
      if (image_.HandCursor() && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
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
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
