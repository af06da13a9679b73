#include "widgets/win32/TrayIconWindow.h"

#include <shellapi.h>

#include <iterator>

#include "platform/Error.h"
#include "platform/win32/SystemLibrary.h"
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
  // Run as administrator, the program would never hear of a new shell: messages from programs
  // of a lower integrity level are filtered out unless the window lets them through.
  if (const auto allow =
          platform::win32::SystemFunction(platform::win32::user32::kChangeWindowMessageFilterEx))
    allow(hwnd(), taskbarCreated_, MSGFLT_ALLOW, nullptr);
  LoadPicture();
}

void TrayIconWindow::LoadPicture() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // The icon holds an image for each size the notification area asks for at the usual
  // scales, so this picks one drawn for it rather than stretching a larger one.
  HICON icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  // A program without the resource (the tests) shows the system's application icon.
  if (!icon) icon = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
  picture_ = UniqueIcon(icon);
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
  // No tip: the icon shows no tooltip.
  NOTIFYICONDATAW data = Data(NIF_MESSAGE | NIF_ICON);
  if (!NotifyIcon(NIM_ADD, data)) return false;
  data.uVersion = kNotifyIconVersion;
  versionSet_ = NotifyIcon(NIM_SETVERSION, data) != FALSE;
  return true;
}

bool TrayIconWindow::ModifyIcon() {
  NOTIFYICONDATAW data = Data(NIF_ICON);
  return NotifyIcon(NIM_MODIFY, data) != FALSE;
}

bool TrayIconWindow::DeleteIcon() {
  NOTIFYICONDATAW data = Data(0);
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
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
      LoadPicture();
      icon_.PictureChanged();
      return Default(message, wParam, lParam);
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETICONMETRICS || wParam == SPI_SETNONCLIENTMETRICS) {
        LoadPicture();
        icon_.PictureChanged();
      }
      return Default(message, wParam, lParam);
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
