#include "widgets/win32/ComboBoxPeer.h"

#include "platform/Error.h"
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

namespace {

// What the field needs besides the text row: the combo box's own edge.
constexpr int kFieldFrame = 6;

}  // namespace

ComboBoxPeer::ComboBoxPeer(ComboBox& combo, FormWindow& form)
    : Window(form.App()), combo_(combo), form_(form) {}

void ComboBoxPeer::MakeFont() {
  font_ = CreateFontFor(combo_.GetFont());
  WindowDc screen(nullptr);
  SelectObjectScope select(screen.get(), font_.get());
  TEXTMETRICW tm{};
  GetTextMetricsW(screen.get(), &tm);
  rowHeight_ = tm.tmHeight + 2;
}

int ComboBoxPeer::WindowHeight() const {
  // A combo box's window height includes its dropped list.
  return combo_.Bounds().height + kDroppedRows * rowHeight_ + 2;
}

void ComboBoxPeer::CreateWindows(UINT id) {
  MakeFont();
  const Rect& b = combo_.Bounds();
  const DWORD style = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                      CBS_HASSTRINGS | (combo_.Visible() ? WS_VISIBLE : 0) |
                      (combo_.Enabled() ? 0 : WS_DISABLED);
  if (!CreateSubclassed(0, L"COMBOBOX", L"", style, b.left, b.top, b.width, WindowHeight(),
                        form_.hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    throw Error(L"Cannot create the list " +
                std::wstring(combo_.Name().begin(), combo_.Name().end()));
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  FitHeight();
  ApplyItems();
  ApplyCommon(Prop::Hint, hwnd(), combo_, form_.Hints());
}

void ComboBoxPeer::FitHeight() {
  SendMessageW(hwnd(), CB_SETITEMHEIGHT, 0, rowHeight_);
  const int wanted = combo_.Bounds().height;
  int field = wanted - kFieldFrame;
  SendMessageW(hwnd(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  // The frame differs between versions of the control: measure it and correct once.
  RECT r{};
  GetWindowRect(hwnd(), &r);
  const int got = r.bottom - r.top;
  if (got != wanted && field + wanted - got > 0) {
    field += wanted - got;
    SendMessageW(hwnd(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

void ComboBoxPeer::ApplyItems() {
  const std::vector<std::wstring>& items = combo_.Items();
  const int count = static_cast<int>(SendMessageW(hwnd(), CB_GETCOUNT, 0, 0));
  bool same = count == combo_.Count();
  for (int i = 0; same && i < count; ++i) {
    const LRESULT length = SendMessageW(hwnd(), CB_GETLBTEXTLEN, i, 0);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    SendMessageW(hwnd(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    same = text == items[static_cast<size_t>(i)];
  }
  if (!same) {
    SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
    for (const std::wstring& item : items)
      SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  ApplyIndex();
}

void ComboBoxPeer::ApplyIndex() {
  // CB_SETCURSEL does not notify the parent, so this raises no change of its own.
  if (SendMessageW(hwnd(), CB_GETCURSEL, 0, 0) != combo_.ItemIndex())
    SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(combo_.ItemIndex()), 0);
}

void ComboBoxPeer::Changed(Prop what) {
  switch (what) {
    case Prop::Items:
      ApplyItems();
      break;
    case Prop::ItemIndex:
      ApplyIndex();
      break;
    case Prop::Bounds: {
      const Rect& b = combo_.Bounds();
      ApplyBounds(hwnd(), Rect{b.left, b.top, b.width, WindowHeight()});
      FitHeight();
      break;
    }
    case Prop::Look:
      MakeFont();
      SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
      FitHeight();
      InvalidateRect(hwnd(), nullptr, FALSE);
      break;
    default:
      // The caption is the selected row's text, which the control shows by itself.
      ApplyCommon(what, hwnd(), combo_, form_.Hints());
  }
}

void ComboBoxPeer::Focus() { form_.FocusChild(hwnd()); }

void ComboBoxPeer::Draw(const DRAWITEMSTRUCT& item) {
  const bool field = (item.itemState & ODS_COMBOBOXEDIT) != 0;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const auto& look = combo_.Look();
  COLORREF back = GetSysColor(COLOR_WINDOW);
  COLORREF text = Resolve(combo_.GetFont().color, GetSysColor(COLOR_WINDOWTEXT));
  if (field) {
    // The field never shows the list's selection colours: it is hot or focused or plain.
    if (hover_.Hot()) back = Resolve(look.hotBackground, back);
    if (GetFocus() == hwnd()) text = Resolve(look.focusedText, text);
  } else if (selected) {
    back = GetSysColor(COLOR_HIGHLIGHT);
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  if (disabled) text = GetSysColor(COLOR_GRAYTEXT);

  BufferedDc buffer(item.hDC, item.rcItem);
  const HDC dc = buffer.get();
  FillSolid(dc, item.rcItem, back);
  if (static_cast<int>(item.itemID) < 0) return;
  const LRESULT length = SendMessageW(hwnd(), CB_GETLBTEXTLEN, item.itemID, 0);
  if (length <= 0) return;
  std::wstring row(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(hwnd(), CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(row.data()));
  row.resize(static_cast<size_t>(length));
  SelectObjectScope select(dc, font_.get());
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, text);
  RECT r = item.rcItem;
  DrawTextW(dc, row.c_str(), static_cast<int>(row.size()), &r,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

bool ComboBoxPeer::OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != CBN_SELCHANGE) return false;
      combo_.UserSelect(static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)));
      result = 0;
      return true;
    case WM_DRAWITEM:
      Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      result = TRUE;
      return true;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measure->itemHeight = static_cast<int>(measure->itemID) < 0
                                ? static_cast<UINT>(combo_.Bounds().height - kFieldFrame)
                                : static_cast<UINT>(rowHeight_);
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

LRESULT ComboBoxPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      combo_.UserMouseDown(PressedButton(message));
      return Default(message, wParam, lParam);
    case WM_MOUSEMOVE:
      if (hover_.Move(hwnd(), hwnd())) InvalidateRect(hwnd(), nullptr, FALSE);
      return Default(message, wParam, lParam);
    case WM_MOUSELEAVE:
      if (hover_.Leave(hwnd(), hwnd())) InvalidateRect(hwnd(), nullptr, FALSE);
      return Default(message, wParam, lParam);
    case WM_SETCURSOR:
      if (combo_.Look().handCursor && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      return Default(message, wParam, lParam);
    case WM_SETFOCUS: {
      const LRESULT r = Default(message, wParam, lParam);
      InvalidateRect(hwnd(), nullptr, FALSE);
      form_.ControlFocused(combo_);
      return r;
    }
    case WM_KILLFOCUS: {
      const LRESULT r = Default(message, wParam, lParam);
      InvalidateRect(hwnd(), nullptr, FALSE);
      form_.ControlLostFocus(reinterpret_cast<HWND>(wParam));
      return r;
    }
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
