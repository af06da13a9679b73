// Messages from another program: any window on the desktop may post or send any message to our
// windows, with parameters that mean nothing. Each message whose parameter the windows read
// as a pointer arrives with a null pointer and, where the system lets a pointer through
// unchecked, with one to no memory; the process lives on, the windows answer, and nothing
// they show has changed.
#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Startup.h"
#include "ui/AboutWindow.h"
#include "ui/Forms.h"
#include "ui/LanguageChooser.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "win/LayerFixture.h"

namespace nf::test {
namespace {

using widgets::Form;

// Inside the first 64 KB of the address space, which Windows never maps.
constexpr LPARAM kJunk = 0x1234;

// How a message reaches the window. Posted messages are never marshalled: their pointers are
// bare numbers. Sent from another thread the system copies the structures it knows of, so
// what can still come is a null pointer.
enum class Road { Posted, Sent };
// Whether a junk pointer is tried as well: only where the system posts it as it is. For the
// messages whose structures the system copies it refuses to post a pointer.
enum class Junk { No, Yes };

struct Foreign {
  const char* name;
  UINT message;
  WPARAM wParam = 0;
  Junk junk = Junk::No;
};

const Foreign kMessages[] = {
    {"WM_NOTIFY", WM_NOTIFY, 0, Junk::Yes},
    {"WM_NOTIFY (id 1)", WM_NOTIFY, 1, Junk::Yes},
    {"WM_DPICHANGED 96", WM_DPICHANGED, MAKEWPARAM(96, 96)},
    {"WM_DPICHANGED 192", WM_DPICHANGED, MAKEWPARAM(192, 192)},
    {"WM_DRAWITEM (id 1)", WM_DRAWITEM, 1},
    {"WM_DRAWITEM (id 0)", WM_DRAWITEM, 0},
    {"WM_MEASUREITEM (id 1)", WM_MEASUREITEM, 1},
    {"WM_MEASUREITEM (id 2)", WM_MEASUREITEM, 2},
    {"WM_WINDOWPOSCHANGED", WM_WINDOWPOSCHANGED},
    {"WM_MOVING", WM_MOVING, WMSZ_LEFT},
    {"WM_SETTEXT", WM_SETTEXT},
    {"EM_REPLACESEL", EM_REPLACESEL, TRUE},
    {"WM_NCCREATE", WM_NCCREATE},
    // Handles, not pointers: a junk one makes the drawing calls fail, nothing more.
    {"WM_PRINTCLIENT", WM_PRINTCLIENT, 0, Junk::Yes},
    {"WM_PRINTCLIENT (junk DC)", WM_PRINTCLIENT, static_cast<WPARAM>(kJunk), Junk::Yes},
    {"WM_CTLCOLOREDIT (junk DC)", WM_CTLCOLOREDIT, static_cast<WPARAM>(kJunk), Junk::Yes},
    {"WM_CTLCOLORSTATIC (junk DC)", WM_CTLCOLORSTATIC, static_cast<WPARAM>(kJunk), Junk::Yes},
    {"WM_CTLCOLORBTN (junk DC)", WM_CTLCOLORBTN, static_cast<WPARAM>(kJunk), Junk::Yes},
};

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

RECT WindowRectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

class ForeignMessage : public LayerTest {
 protected:
  void SetUp() override {
    ShowMainWindowAsDesigned();
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(H(*nf::Form1)) != FALSE; }));
    // Every form's windows, shown or not.
    for (Form* form : {static_cast<Form*>(nf::Form1), static_cast<Form*>(nf::Form2),
                       static_cast<Form*>(nf::Form3), static_cast<Form*>(nf::Form4),
                       static_cast<Form*>(nf::Form5)}) {
      const HWND top = H(*form);
      ASSERT_TRUE(IsWindow(top)) << form->Name();
      targets.push_back(top);
      for (const HWND child : ChildrenOf(top)) targets.push_back(child);
    }
    targets.push_back(layer.ApplicationWindow());
    for (const HWND hwnd : targets) places.push_back(WindowRectOf(hwnd));
  }
  void TearDown() override {
    LayerTest::TearDown();
    app::ForgetForms();
  }

  void Deliver(Road road, const Foreign& m, LPARAM lParam) {
    for (const HWND hwnd : targets) {
      if (road == Road::Sent) {
        SendMessageW(hwnd, m.message, m.wParam, lParam);
      } else {
        PostMessageW(hwnd, m.message, m.wParam, lParam);
      }
    }
    Pump(20);
  }

  // Every window is there, answers and keeps its place and size.
  void ExpectUnharmed(const std::string& what) {
    for (size_t i = 0; i < targets.size(); ++i) {
      const HWND hwnd = targets[i];
      ASSERT_TRUE(IsWindow(hwnd)) << what;
      DWORD_PTR answer = 0;
      EXPECT_NE(0, SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer))
          << what;
      EXPECT_EQ(Show(places[i]), Show(WindowRectOf(hwnd))) << what << ": window " << i;
    }
  }

  std::vector<HWND> targets;
  std::vector<RECT> places;
};

TEST_F(ForeignMessage, PointerMessagesWithNothingBehindThemAreLeftToTheDefault) {
  for (const Foreign& m : kMessages) {
    for (const Road road : {Road::Posted, Road::Sent}) {
      const std::string what = std::string(m.name) + (road == Road::Posted ? " posted" : " sent");
      Deliver(road, m, 0);
      ExpectUnharmed(what + " with null");
      if (road == Road::Posted && m.junk == Junk::Yes) {
        Deliver(road, m, kJunk);
        ExpectUnharmed(what + " with junk");
      }
    }
  }
}

// A drawing request sent with a whole structure, as the system carries one from another
// process, for one of our controls' identifiers but naming another window: nothing is drawn.
// Naming the control itself, the same request draws it.
TEST_F(ForeignMessage, ADrawingRequestNamingNoneOfOurControlsDrawsNothing) {
  const HWND form = H(*nf::Form1);
  int drawnControls = 0;
  for (const auto& c : nf::Form1->Controls()) {
    const HWND control = H(*c);
    if (c->IsPainted() || !control ||
        (GetWindowLongPtrW(control, GWL_STYLE) & 0x0F) != BS_OWNERDRAW)
      continue;
    SCOPED_TRACE(c->Name());
    const auto request = [&](HWND named) {
      const Canvas canvas(120, 60);
      const RECT all{0, 0, 120, 60};
      widgets::win32::FillSolid(canvas.Dc(), all, Snapshot::kUntouched);
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_BUTTON;
      item.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
      item.itemAction = ODA_DRAWENTIRE;
      item.hwndItem = named;
      item.hDC = canvas.Dc();
      item.rcItem = all;
      SendMessageW(form, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
      GdiFlush();
      int touched = 0;
      for (int i = 0; i < 120 * 60; ++i)
        touched += (canvas.Bits()[i] & 0xFFFFFF) != 0x010203;  // kUntouched as the bitmap holds it
      return touched;
    };
    EXPECT_EQ(0, request(form)) << "drawn for a structure naming the form";
    EXPECT_EQ(0, request(nullptr)) << "drawn for a structure naming no window";
    if (request(control) > 0) ++drawnControls;
  }
  EXPECT_GT(drawnControls, 0) << "no owner-drawn control of the main window drew itself";
}

TEST_F(ForeignMessage, TheSystemRefusesToPostThePointersItCopies) {
  // Why the messages above need only the null check: a structure the system copies between
  // processes cannot be posted with a pointer, so whatever pointer reaches the window points
  // at a copy.
  for (const UINT message :
       {WM_DRAWITEM, WM_MEASUREITEM, WM_WINDOWPOSCHANGED, WM_MOVING, WM_SETTEXT, WM_NCCREATE}) {
    SCOPED_TRACE(message);
    SetLastError(0);
    EXPECT_FALSE(PostMessageW(H(*nf::Form1), message, 0, kJunk));
    EXPECT_EQ(static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY), GetLastError());
  }
  Pump(20);
  ExpectUnharmed("after the refused posts");
}

}  // namespace
}  // namespace nf::test
