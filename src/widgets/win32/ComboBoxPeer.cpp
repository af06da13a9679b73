#include "widgets/win32/ComboBoxPeer.h"

#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/ComboFieldPainter.h"
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

namespace {

// What the field needs besides the text row: the combo box's own edge, at 96 DPI.
constexpr int kFieldFrame = 6;

}  // namespace

ComboBoxPeer::ComboBoxPeer(ComboBox& combo, PeerHost& host)
    : SingleWindowPeer(combo, host, Painting::Own), combo_(combo) {}

void ComboBoxPeer::MeasureRows() {
  TakeModelFont();
  WindowDc screen(nullptr);
  SelectObjectScope select(screen.get(), font_);
  TEXTMETRICW tm{};
  GetTextMetricsW(screen.get(), &tm);
  rowHeight_ = tm.tmHeight + GetScale().Line(2);
}

Rect ComboBoxPeer::WindowBounds() const {
  const Rect b = GetScale()(combo_.Bounds());
  return Rect{b.left, b.top, b.width, b.height + kDroppedRows * rowHeight_ + GetScale().Line(2)};
}

int ComboBoxPeer::FieldHeight() const { return GetScale()(combo_.Bounds()).height; }

void ComboBoxPeer::CreateWindows(UINT id) {
  MeasureRows();
  MakeWindow(id, Class::System, L"COMBOBOX",
             WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, L"");
  FitHeight();
  ApplyItems();
}

void ComboBoxPeer::FitHeight() {
  SendMessageW(hwnd(), CB_SETITEMHEIGHT, 0, rowHeight_);
  const int wanted = FieldHeight();
  int field = wanted - GetScale()(kFieldFrame);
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
  // Only this peer fills the list, so the rows it put there are known without asking the
  // window for each. A language change renames rows one at a time: each call replaces just
  // the rows that differ, where refilling the list would cost a round of messages per row.
  const std::vector<std::wstring>& items = combo_.Items();
  if (items.size() == rows_.size()) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] == rows_[i]) continue;
      SendMessageW(hwnd(), CB_DELETESTRING, i, 0);
      SendMessageW(hwnd(), CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(items[i].c_str()));
      rows_[i] = items[i];
    }
  } else {
    SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
    for (const std::wstring& item : items)
      SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    rows_ = items;
  }
  // A replaced row that was the picked one took the pick with it.
  ApplyIndex();
}

void ComboBoxPeer::ApplyIndex() {
  // CB_SETCURSEL does not notify the parent, so this raises no change of its own.
  if (SendMessageW(hwnd(), CB_GETCURSEL, 0, 0) != combo_.ItemIndex())
    SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(combo_.ItemIndex()), 0);
}

void ComboBoxPeer::ShowOwn(Prop what) {
  if (what == Prop::Items) ApplyItems();
  if (what == Prop::ItemIndex) ApplyIndex();
}

void ComboBoxPeer::ShowBounds() {
  ApplyBounds(hwnd(), WindowBounds());
  FitHeight();
}

void ComboBoxPeer::ShowLook() {
  MeasureRows();
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  FitHeight();
  Invalidate();
}

int ComboBoxPeer::CurrentRow() const {
  return static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0));
}

std::wstring ComboBoxPeer::Row(int index) const {
  if (index < 0) return {};
  const LRESULT length = SendMessageW(hwnd(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length <= 0) return {};
  std::wstring row(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(hwnd(), CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(row.data()));
  row.resize(static_cast<size_t>(length));
  return row;
}

void ComboBoxPeer::Paint(HDC target, const RECT&) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  BufferedDc buffer(target, client);
  const bool focused = GetFocus() == hwnd();
  const ClosedField field{.focused = focused,
                          .enabled = IsWindowEnabled(hwnd()) != FALSE,
                          .dropped = SendMessageW(hwnd(), CB_GETDROPPEDSTATE, 0, 0) != 0,
                          .hot = hover_.Hot(),
                          .cuesShown = focused && host_.FocusCuesShown()};
  ComboFieldPainter(combo_, host_.Gdi(), GetScale(), font_)
      .Paint(buffer.get(), client, field, Row(combo_.ItemIndex()));
}

void ComboBoxPeer::DrawItem(const DRAWITEMSTRUCT& item) {
  if (item.itemState & ODS_COMBOBOXEDIT) {
    // The control asks for its field outside WM_PAINT too (focus and selection changes): the
    // whole closed field is ours to draw, border and button included.
    Invalidate();
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW);
  COLORREF text = Resolve(combo_.GetFont().color, GetSysColor(COLOR_WINDOWTEXT));
  if (selected) {
    back = GetSysColor(COLOR_HIGHLIGHT);
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  BufferedDc buffer(item.hDC, item.rcItem);
  const HDC dc = buffer.get();
  FillSolid(dc, item.rcItem, back);
  DrawCaption(dc, Row(static_cast<int>(item.itemID)), item.rcItem, font_, text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void ComboBoxPeer::ShowEnabled() {
  SingleWindowPeer::ShowEnabled();
  Invalidate();
}

bool ComboBoxPeer::OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      switch (HIWORD(wParam)) {
        case CBN_DROPDOWN:
          combo_.UserDropDown();
          break;
        case CBN_SELCHANGE:
          combo_.UserSelect(CurrentRow());
          break;
        case CBN_SELENDOK:
          // The row the list closes on, whichever order the close's notifications come in.
          combo_.UserSelect(CurrentRow());
          combo_.UserCloseUp(ListClose::Settle);
          break;
        case CBN_SELENDCANCEL:
          combo_.UserCloseUp(ListClose::Dismiss);
          break;
        default:
          return false;
      }
      result = 0;
      return true;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measure->itemHeight = static_cast<int>(measure->itemID) < 0
                                ? static_cast<UINT>(FieldHeight() - GetScale()(kFieldFrame))
                                : static_cast<UINT>(rowHeight_);
      result = TRUE;
      return true;
    }
    default:
      return SingleWindowPeer::OnParentMessage(message, wParam, lParam, result);
  }
}

LRESULT ComboBoxPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      FollowPointer(message, false);
      return Default(message, wParam, lParam);
    case WM_SETCURSOR:
      if (ShowHandCursor(combo_.Look().handCursor, lParam)) return TRUE;
      return Default(message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The field shows whether it has the focus.
      const LRESULT result = SingleWindowPeer::HandleMessage(message, wParam, lParam);
      Invalidate();
      return result;
    }
    default:
      return SingleWindowPeer::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
