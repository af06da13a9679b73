// The tray menu built from its model, and the notification-area icon on the real shell.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "fake/FakePlatform.h"
#include "ui/Forms.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"
#include "widgets/TrayIcon.h"
#include "widgets/win32/NativeLayer.h"
#include "widgets/win32/NativeMenu.h"
#include "widgets/win32/TrayIconWindow.h"
#include "widgets/win32/Win32Shell.h"
#include "win/ImportPatch.h"
#include "win/Pump.h"

namespace nf::widgets::win32 {
namespace {

// One line per item of a native menu: "-" for a separator, the caption, and the submenu's
// lines indented after a submenu's caption.
void Describe(HMENU menu, const std::string& indent, std::vector<std::wstring>& out) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING | MIIM_BITMAP;
    info.dwTypeData = text;
    info.cch = 127;
    ASSERT_TRUE(GetMenuItemInfoW(menu, i, TRUE, &info));
    EXPECT_FALSE(info.fState & MFS_DEFAULT) << "default item at " << i;
    EXPECT_EQ(info.hbmpItem, nullptr) << "picture at " << i;
    const std::wstring pad(indent.begin(), indent.end());
    if (info.fType & MFT_SEPARATOR) {
      out.push_back(pad + L"-");
      continue;
    }
    out.push_back(pad + text);
    if (info.hSubMenu) Describe(info.hSubMenu, indent + "  ", out);
  }
}

class TrayPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    IsNT = false;
    app = std::make_unique<Application>(platform);
    app::CreateForms(*app);
  }
  void TearDown() override {
    app.reset();
    app::ForgetForms();
  }

  test::FakePlatform platform;
  std::unique_ptr<Application> app;
};

TEST_F(TrayPeer, NativeMenuHoldsTheModelsVisibleItemsInOrder) {
  const std::vector<std::wstring> both = {L"Nightfold",
                                          L"-",
                                          L"İşlemler",
                                          L"  Bilgisayarı Kapat",
                                          L"  Yeniden Başlat",
                                          L"  -",
                                          L"  Askıya Al",
                                          L"  Oturumu Kapat",
                                          L"İşlemler",
                                          L"  Bilgisayarı Kapat",
                                          L"  Yeniden Başlat",
                                          L"  -",
                                          L"  Askıya Al",
                                          L"  Hazırda Beklet",
                                          L"  -",
                                          L"  Oturumu Kapat",
                                          L"  Oturumu Kitle",
                                          L"-",
                                          L"Seçenekler",
                                          L"Hakkında",
                                          L"-",
                                          L"Çıkış"};
  {
    NativeMenu built = BuildNativeMenu(Form1->PopupMenu1);
    std::vector<std::wstring> lines;
    Describe(built.menu.get(), "", lines);
    EXPECT_EQ(lines, both);
  }

  // A hidden submenu is simply absent; an ampersand is shown, not made a shortcut.
  Form1->lemler2.SetVisible(false);
  Form1->Hakknda1.SetCaption(L"A&B");
  NativeMenu built = BuildNativeMenu(Form1->PopupMenu1);
  std::vector<std::wstring> lines;
  Describe(built.menu.get(), "", lines);
  std::vector<std::wstring> expected = both;
  expected.erase(expected.begin() + 2, expected.begin() + 8);
  expected[expected.size() - 3] = L"A&&B";
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(GetMenuDefaultItem(built.menu.get(), TRUE, 0), static_cast<UINT>(-1));

  // Identifiers lead back to the model's items: the NT submenu's first command is the
  // second command of the menu now.
  ASSERT_EQ(built.commands.size(), 10u);
  EXPECT_EQ(built.commands[0], &Form1->Nightfold1);
  EXPECT_EQ(built.commands[1], &Form1->BilgisayarKapat1);
  EXPECT_EQ(built.commands[6], &Form1->OturumuKitle1);
  EXPECT_EQ(built.commands[9], &Form1->Kapat1);
  HMENU nt = GetSubMenu(built.menu.get(), 2);
  EXPECT_EQ(GetMenuItemID(nt, 0), 2u);
}

TEST(TrayMenuFlags, OpensFromTheBottomLeftUnrollingUpwardsAndReturnsThePick) {
  EXPECT_EQ(kPopupMenuFlags & (TPM_CENTERALIGN | TPM_RIGHTALIGN), 0u);
  EXPECT_EQ(kPopupMenuFlags & (TPM_VCENTERALIGN | TPM_BOTTOMALIGN), UINT{TPM_BOTTOMALIGN});
  EXPECT_EQ(kPopupMenuFlags & (TPM_VERNEGANIMATION | TPM_VERPOSANIMATION | TPM_NOANIMATION),
            UINT{TPM_VERNEGANIMATION});
  EXPECT_EQ(kPopupMenuFlags & (TPM_LAYOUTRTL | TPM_HORNEGANIMATION), 0u);
  EXPECT_TRUE(kPopupMenuFlags & TPM_RETURNCMD);
}

// The icon's buttons in the Wine System Tray window that Wine shows with no tray running.
std::vector<HWND> TrayButtons() {
  std::vector<HWND> buttons;
  const HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
  if (!tray) return buttons;
  for (HWND child = GetWindow(tray, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    if (std::wstring(name) == L"__winex11_tray_icon" && IsWindowVisible(child))
      buttons.push_back(child);
  }
  return buttons;
}

// The application on the real shell, with a tray menu of its own for an icon.
class TrayIconShell : public ::testing::Test {
 protected:
  void SetUp() override { app.AttachShell(&shell); }
  void TearDown() override { app.AttachShell(nullptr); }

  test::FakePlatform platform;
  Win32NativeLayer native;
  Application app{platform, &native};
  Win32Shell shell{native, app};
  PopupMenu menu{"menu"};
};

// The icon for real: added, changed, removed at the session's end and back when it is
// cancelled, put there again on "TaskbarCreated"; its double click hides the application.
TEST_F(TrayIconShell, AddModifyDeleteAndCallbacks) {
  menu.Add("item", L"Item");

  const size_t before = TrayButtons().size();
  std::vector<HWND> buttons;
  {
    TrayIcon icon(app, menu);
    // Added from the loop, by the peer's timer, not while the windows are being made.
    EXPECT_TRUE(icon.AddPending());
    EXPECT_FALSE(icon.Added());
    test::PumpUntil([&] { return icon.Added(); }, 3000);
    ASSERT_TRUE(icon.Added());
    auto& peer = *static_cast<TrayIconWindow*>(icon.Peer());
    test::PumpUntil([&] { return TrayButtons().size() == before + 1; }, 3000);
    buttons = TrayButtons();
    ASSERT_EQ(buttons.size(), before + 1);
    const HWND first = buttons.back();
    EXPECT_NE(peer.Picture(), nullptr);
    EXPECT_TRUE(peer.ModifyIcon());

    SendMessageW(peer.hwnd(), WM_QUERYENDSESSION, 0, 0);
    test::PumpUntil([&] { return TrayButtons().size() == before; }, 3000);
    EXPECT_EQ(TrayButtons().size(), before);
    EXPECT_FALSE(peer.ModifyIcon()) << "the shell still knows the icon";
    SendMessageW(peer.hwnd(), WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(icon.Added());
    EXPECT_TRUE(peer.ModifyIcon());

    // The shell restarted: a new button replaces the old one.
    test::PumpUntil([&] { return TrayButtons().size() == before + 1; }, 3000);
    ASSERT_EQ(TrayButtons().size(), before + 1);
    const HWND second = TrayButtons().back();
    SendMessageW(peer.hwnd(), peer.TaskbarCreatedMessage(), 0, 0);
    test::PumpUntil(
        [&] { return TrayButtons().size() == before + 1 && TrayButtons().back() != second; }, 3000);
    ASSERT_EQ(TrayButtons().size(), before + 1);
    EXPECT_NE(TrayButtons().back(), second);
    EXPECT_NE(TrayButtons().back(), first);

    EXPECT_FALSE(app.Minimized());
    SendMessageW(peer.hwnd(), WM_NF_TRAY, TrayIconWindow::kIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(app.Minimized());
    EXPECT_FALSE(app.TaskbarButtonVisible());
    SendMessageW(peer.hwnd(), WM_NF_TRAY, TrayIconWindow::kIconId, WM_MBUTTONUP);
    test::PumpFor(100);
    EXPECT_TRUE(app.Minimized());
  }
  // Gone with the model.
  test::PumpUntil([&] { return TrayButtons().size() == before; }, 3000);
  EXPECT_EQ(TrayButtons().size(), before);
}

// The message filter calls the icon's window makes, seen through this program's import of
// GetProcAddress: the late-bound function is handed a stand-in that records each call.
struct FilterCall {
  HWND hwnd;
  UINT message;
  DWORD action;
};
std::vector<FilterCall>* filterCalls = nullptr;
FARPROC(WINAPI* realGetProcAddress)(HMODULE, LPCSTR) = nullptr;

BOOL WINAPI StandInChangeWindowMessageFilterEx(HWND hwnd, UINT message, DWORD action,
                                               PCHANGEFILTERSTRUCT) {
  filterCalls->push_back({hwnd, message, action});
  return TRUE;
}

FARPROC WINAPI StandInGetProcAddress(HMODULE module, LPCSTR name) {
  if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 &&
      std::strcmp(name, "ChangeWindowMessageFilterEx") == 0)
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&StandInChangeWindowMessageFilterEx));
  return realGetProcAddress(module, name);
}

// Run as administrator, the window hears "TaskbarCreated" only once its filter lets the
// message through from any process (MSGFLT_ALLOW is 1).
TEST_F(TrayIconShell, WindowLetsTaskbarCreatedThroughItsMessageFilter) {
  realGetProcAddress = reinterpret_cast<decltype(realGetProcAddress)>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetProcAddress")));
  std::vector<FilterCall> calls;
  filterCalls = &calls;
  {
    test::ImportPatch patch("kernel32.dll", "GetProcAddress",
                            reinterpret_cast<void*>(&StandInGetProcAddress));
    ASSERT_TRUE(patch.Applied());
    TrayIcon icon(app, menu);
    auto& peer = *static_cast<TrayIconWindow*>(icon.Peer());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].hwnd, peer.hwnd());
    EXPECT_EQ(calls[0].message, RegisterWindowMessageW(L"TaskbarCreated"));
    EXPECT_EQ(calls[0].action, 1u);
    EXPECT_TRUE(peer.TaskbarCreatedAllowed());
  }
  filterCalls = nullptr;
}

// The icon's picture follows its window's display scale, not the scale of sign-in: the small
// icon is 16 px at 96 DPI, 28 px at 175 % and 32 px at 200 %, each a frame of the program's
// icon. The request carries no tip, which a shell could show as a tooltip.
TEST_F(TrayIconShell, PictureFollowsTheWindowsScaleAndTheRequestHasNoTip) {
  {
    TrayIcon icon(app, menu);
    auto& peer = *static_cast<TrayIconWindow*>(icon.Peer());
    struct Case {
      int dpi;
      int pixels;
    };
    for (const Case c : {Case{168, 28}, Case{192, 32}, Case{96, 16}}) {
      SCOPED_TRACE(c.dpi);
      RECT suggested{0, 0, 0, 0};
      SendMessageW(peer.hwnd(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                   reinterpret_cast<LPARAM>(&suggested));
      ICONINFO info{};
      ASSERT_TRUE(GetIconInfo(peer.Picture(), &info));
      BITMAP bitmap{};
      GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
      EXPECT_EQ(bitmap.bmWidth, c.pixels);
      EXPECT_EQ(peer.IconSize(), c.pixels);
    }

    const NOTIFYICONDATAW request = peer.IconRequest();
    EXPECT_EQ(request.uFlags, UINT{NIF_MESSAGE | NIF_ICON});
  }
}

}  // namespace

}  // namespace nf::widgets::win32
