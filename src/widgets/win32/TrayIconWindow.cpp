#include "widgets/win32/TrayIconWindow.h"

#include <shellapi.h>

#include <iterator>

#include "platform/Error.h"
#include "platform/win32/SystemLibrary.h"
#include "widgets/win32/Dpi.h"
#include "widgets/win32/NativeLayer.h"
#include "widgets/win32/NativeMenu.h"

namespace nf::widgets::win32 {

namespace {

constexpr UINT kNinKeySelect = WM_USER + 1;  // NIN_KEYSELECT (NIN_SELECT | NINF_KEY)
constexpr UINT kNotifyIconVersion = 3;       // NOTIFYICON_VERSION

UINT_PTR TimerId(TrayTimer id) { return static_cast<UINT_PTR>(id) + 1; }

// The shell's DLL is loaded with the first icon call, not with the program: a missing
// function is a failed call, which the model answers as it does a shell that is not ready.
BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW& data) {
  const auto fn = platform::win32::SystemFunction(platform::win32::shell32::kShell_NotifyIconW);
  return fn ? fn(message, &data) : FALSE;
}

}  // namespace

TrayIconWindow::TrayIconWindow(widgets::Application& app, TrayIcon& icon)
    : Window(app), icon_(icon) {
  RegisterClassOnce(L"NightfoldTray", 0, nullptr, nullptr);
  if (!Create(0, L"NightfoldTray", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
    throw Error(L"Cannot create the notification icon's window");
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  AllowTaskbarCreated();
  dpi_ = WindowDpi(hwnd());
  LoadPicture();
}

void TrayIconWindow::AllowTaskbarCreated() {
  // Run as administrator, the program would otherwise never hear the shell's broadcast, which
  // comes from a process of lower integrity, and lose its icon for good when Explorer restarts.
  // Windows before 7 lack the call; there the message gets through anyway without elevation.
  const auto allow =
      platform::win32::SystemFunction(platform::win32::user32::kChangeWindowMessageFilterEx);
  if (allow && taskbarCreated_ != 0)
    taskbarCreatedAllowed_ = allow(hwnd(), taskbarCreated_, MSGFLT_ALLOW, nullptr) != FALSE;
}

void TrayIconWindow::LoadPicture() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // The icon holds an image for each size the notification area asks for at the usual
  // scales, so this picks one drawn for it rather than stretching a larger one. The size is
  // the one for this window's scale: the plain metric keeps the scale the user signed in with.
  const int size = IconSize();
  HICON icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, 0));
  // A program without the resource shows the system's application icon.
  if (!icon) icon = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
  picture_ = UniqueIcon(icon);
}

int TrayIconWindow::IconSize() const { return SystemMetricForDpi(SM_CXSMICON, dpi_); }

NOTIFYICONDATAW TrayIconWindow::IconRequest() const { return Data(NIF_MESSAGE | NIF_ICON); }

void TrayIconWindow::SetVersion() {
  NOTIFYICONDATAW data = Data(0);
  data.uVersion = kNotifyIconVersion;
  versionSet_ = NotifyIcon(NIM_SETVERSION, data) != FALSE;
}

NOTIFYICONDATAW TrayIconWindow::Data(UINT flags) const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = hwnd();
  data.uID = kIconId;
  data.uFlags = flags;
  data.uCallbackMessage = WM_NF_TRAY;
  data.hIcon = picture_.get();
  return data;
}

bool TrayIconWindow::AddIcon() {
  NOTIFYICONDATAW data = IconRequest();
  versionSet_ = false;
  if (!NotifyIcon(NIM_ADD, data)) return false;
  SetVersion();
  return true;
}

// Everything the add gives, so that an icon whose add reported a failure but that the shell
// took all the same ends up as an added one would, its version included.
bool TrayIconWindow::ModifyIcon() {
  NOTIFYICONDATAW data = IconRequest();
  if (!NotifyIcon(NIM_MODIFY, data)) return false;
  if (!versionSet_) SetVersion();
  return true;
}

bool TrayIconWindow::DeleteIcon() {
  NOTIFYICONDATAW data = Data(0);
  versionSet_ = false;
  return NotifyIcon(NIM_DELETE, data) != FALSE;
}

unsigned TrayIconWindow::DoubleClickTime() { return GetDoubleClickTime(); }

void TrayIconWindow::SetTimer(TrayTimer id, unsigned ms) {
  ::SetTimer(hwnd(), TimerId(id), ms, nullptr);
}

void TrayIconWindow::KillTimer(TrayTimer id) { ::KillTimer(hwnd(), TimerId(id)); }

MenuItem* TrayIconWindow::TrackMenu(PopupMenu& menu) { return TrackPopup(hwnd(), menu); }

LRESULT TrayIconWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (taskbarCreated_ != 0 && message == taskbarCreated_) {
    icon_.ShellRestarted();
    return 0;
  }
  switch (message) {
    case WM_NF_TRAY:
      switch (LOWORD(lParam)) {
        case WM_LBUTTONDOWN:
          icon_.UserInput(TrayInput::LeftPress);
          break;
        case WM_LBUTTONUP:
          icon_.UserInput(TrayInput::LeftClick);
          break;
        case WM_LBUTTONDBLCLK:
          icon_.UserInput(TrayInput::LeftDoubleClick);
          break;
        case WM_MBUTTONUP:
          icon_.UserInput(TrayInput::MiddleClick);
          break;
        case WM_CONTEXTMENU:
        case kNinKeySelect:
          icon_.UserInput(TrayInput::Menu);
          break;
        case WM_RBUTTONUP:
          if (!versionSet_) icon_.UserInput(TrayInput::Menu);
          break;
        default:
          break;
      }
      return 0;
    case WM_TIMER:
      if (wParam == TimerId(TrayTimer::Click)) {
        icon_.TimerElapsed(TrayTimer::Click);
      } else if (wParam == TimerId(TrayTimer::RetryAdd)) {
        icon_.TimerElapsed(TrayTimer::RetryAdd);
      } else if (wParam == TimerId(TrayTimer::FirstAdd)) {
        icon_.TimerElapsed(TrayTimer::FirstAdd);
      }
      return 0;
    case WM_QUERYENDSESSION:
      icon_.SessionEnding();
      return TRUE;
    case WM_ENDSESSION:
      if (!wParam) icon_.SessionEndCancelled();
      return 0;
    case WM_DPICHANGED:
      dpi_ = HIWORD(wParam);
      LoadPicture();
      icon_.PictureChanged();
      return Default(message, wParam, lParam);
    case WM_DISPLAYCHANGE:
      dpi_ = WindowDpi(hwnd());
      LoadPicture();
      icon_.PictureChanged();
      return Default(message, wParam, lParam);
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETICONMETRICS || wParam == SPI_SETNONCLIENTMETRICS) {
        dpi_ = WindowDpi(hwnd());
        LoadPicture();
        icon_.PictureChanged();
      }
      return Default(message, wParam, lParam);
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
