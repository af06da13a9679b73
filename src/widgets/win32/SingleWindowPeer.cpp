/*
 * Ties one control of the model to one child window, in both directions. MakeWindow creates the
 * window and has to come first, because the later steps act on its handle. After that, Changed
 * sends each model property to the matching Show step, while HandleMessage reports mouse presses
 * to the control and focus changes to the host. ScaleChanged runs the font and bounds steps again
 * with the host's new scale.
 */
#include "widgets/win32/SingleWindowPeer.h"

#include "platform/Error.h"
#include "widgets/Form.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/HintController.h"

namespace nf::widgets::win32 {

// Both the control and the host are kept by reference and have to outlive the peer.
SingleWindowPeer::SingleWindowPeer(Control& control, PeerHost& host, Painting painting)
    : Window(control.Owner().App(), painting), host_(host), control_(control) {}

void SingleWindowPeer::MakeWindow(UINT id, Class kind, const wchar_t* className, DWORD style,
                                  const std::wstring& text) {
  // Comes before WindowBounds(), so that an override which sizes the window by its font finds
  // font_ set.
  TakeModelFont();
  style |=
      WS_CHILD | (control_.Visible() ? WS_VISIBLE : 0) | (control_.Enabled() ? 0 : WS_DISABLED);
  const Rect b = WindowBounds();
  // For a child window the menu parameter carries the control identifier, which the parent gets
  // back in commands and notifications.
  const auto menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
  const HWND parent = host_.ParentWindow();
  HWND made = nullptr;
  if (kind == Class::System) {
    made = CreateSystemControl(0, className, text.c_str(), style, b.left, b.top, b.width, b.height,
                               parent, menu);
  } else {
    RegisterClassOnce(className, 0, nullptr, nullptr);
    made =
        Create(0, className, text.c_str(), style, b.left, b.top, b.width, b.height, parent, menu);
  }
  if (!made)
    throw Error(L"Cannot create the control " +
                std::wstring(control_.Name().begin(), control_.Name().end()));
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  ShowHint();
}

// Only owner drawing is taken here; false leaves any other message to the caller. The structure
// behind lParam belongs to the sender and is valid only during the call.
bool SingleWindowPeer::OnParentMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  if (message != WM_DRAWITEM) return false;
  DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  result = TRUE;
  return true;
}

// Derived peers cannot override this; they change a Show step instead, and properties without a
// case here reach them through ShowOwn.
void SingleWindowPeer::Changed(Prop what) {
  switch (what) {
    case Prop::Caption:
      ShowCaption();
      break;
    case Prop::Hint:
      ShowHint();
      break;
    case Prop::Enabled:
      ShowEnabled();
      break;
    case Prop::Visible:
      ApplyVisible(hwnd(), control_.Visible());
      break;
    case Prop::Bounds:
      ShowBounds();
      break;
    case Prop::Look:
      ShowLook();
      break;
    default:
      ShowOwn(what);
      break;
  }
}

void SingleWindowPeer::ShowCaption() {
  if (ApplyText(hwnd(), control_.Caption()) && GetPainting() == Painting::OwnerDrawn) Invalidate();
}

void SingleWindowPeer::ShowHint() {
  // A hint that is switched off goes out as an empty string, so turning hints on and off takes the
  // same path as changing the text.
  host_.Hints().Set(hwnd(), control_.ShowHint() ? control_.Hint() : std::wstring());
}

void SingleWindowPeer::ShowEnabled() {
  if (ApplyEnabled(hwnd(), control_.Enabled()) && GetPainting() == Painting::OwnerDrawn)
    Invalidate();
}

void SingleWindowPeer::ShowBounds() { ApplyBounds(hwnd(), WindowBounds()); }

void SingleWindowPeer::ShowLook() {
  TakeModelFont();
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

// The font depends on both the model and the display's scale, so it has to be fetched again when
// either changes.
void SingleWindowPeer::TakeModelFont() {
  font_ = host_.Gdi().Font(control_.GetFont(), GetScale().Dpi());
}

void SingleWindowPeer::ScaleChanged() {
  // The font first: a control that fits itself to its font (rows, field) does so at the new size.
  ShowLook();
  ShowBounds();
  Invalidate();
}

LRESULT SingleWindowPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      control_.UserMouseDown(PressedButton(message));
      return Default(message, wParam, lParam);
    case WM_SETFOCUS:
      if (!control_.TakesFocus()) {
        // Handed straight back, before the control shows a focus of its own: to the control
        // that had it, or to the form when it came from elsewhere.
        const auto from = reinterpret_cast<HWND>(wParam);
        const HWND form = host_.ParentWindow();
        // The window that lost the focus may be null, already destroyed or in another form; in
        // those cases the form takes the focus. If an edit field of this form had it, a click here
        // gives it back to that field.
        SetFocus(from && IsWindow(from) && IsChild(form, from) ? from : form);
        return 0;
      }
      [[fallthrough]];
    case WM_KILLFOCUS: {
      // The window finishes its own focus handling before the host hears of it, so whatever the
      // host does in response meets a settled window. In WM_KILLFOCUS, wParam is the window
      // gaining the focus and may be null.
      const LRESULT result = Default(message, wParam, lParam);
      if (message == WM_SETFOCUS) {
        host_.ControlFocused(control_);
      } else {
        host_.ControlLostFocus(reinterpret_cast<HWND>(wParam));
      }
      return result;
    }
    default:
      return Default(message, wParam, lParam);
  }
}

// Any message other than WM_MOUSEMOVE counts as the pointer leaving, so pass only the two mouse
// messages.
void SingleWindowPeer::FollowPointer(UINT message, bool erase) {
  const bool changed =
      message == WM_MOUSEMOVE ? hover_.Move(hwnd(), hwnd()) : hover_.Leave(hwnd(), hwnd());
  if (changed) InvalidateRect(hwnd(), nullptr, erase ? TRUE : FALSE);
}

bool SingleWindowPeer::ShowHandCursor(bool wanted, LPARAM lParam) {
  // Outside the client area, such as on a scroll bar or border, the window keeps its own cursor.
  // After a true result the caller must not pass WM_SETCURSOR on, or the default handling may set
  // the cursor again.
  if (!wanted || LOWORD(lParam) != HTCLIENT) return false;
  SetCursor(LoadCursorW(nullptr, IDC_HAND));
  return true;
}

}  // namespace nf::widgets::win32
