// Control windows: their classes, styles and contents follow the model; how they are bound; shared
// fonts and brushes.
#include <cwchar>
#include <map>

#include "win/PeerFixture.h"

namespace nf::widgets::win32 {
namespace {

class ControlWindowTest : public PeerTest {};

TEST_F(ControlWindowTest, ControlWindowsMirrorTheModel) {
  EXPECT_EQ("Button", ClassOf(H(form->start)));
  EXPECT_EQ("Start", Text(H(form->start)));
  EXPECT_TRUE(GetWindowLongPtrW(H(form->start), GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ("ComboBox", ClassOf(H(form->combo)));
  const auto comboStyle = GetWindowLongPtrW(H(form->combo), GWL_STYLE);
  EXPECT_EQ(CBS_DROPDOWNLIST, comboStyle & 3) << "pick-only";
  EXPECT_EQ(3, SendMessageW(H(form->combo), CB_GETCOUNT, 0, 0));
  EXPECT_EQ(-1, SendMessageW(H(form->combo), CB_GETCURSEL, 0, 0));
  auto& timePeer = static_cast<TimeEditPeer&>(PeerOf(form->time));
  EXPECT_EQ("Edit", ClassOf(timePeer.Field()));
  EXPECT_EQ("00:00", Text(timePeer.Field()));
  EXPECT_EQ("00:00", Text(H(form->time)));
  RECT r{};
  GetWindowRect(H(form->combo), &r);
  EXPECT_EQ(24, r.bottom - r.top) << "the closed list keeps the model's height";

  form->start.SetCaption(L"Abort");
  EXPECT_EQ("Abort", Text(H(form->start)));

  form->combo.SetItems({L"Türkçe", L"English"});
  EXPECT_EQ(2, SendMessageW(H(form->combo), CB_GETCOUNT, 0, 0));
  form->combo.SetItemIndex(0);
  EXPECT_EQ(0, SendMessageW(H(form->combo), CB_GETCURSEL, 0, 0));
  EXPECT_EQ("Türkçe", Text(H(form->combo))) << "the window text is the selected row";
  form->combo.SetItem(0, L"Turkish");
  EXPECT_EQ("Turkish", Text(H(form->combo)));
  EXPECT_EQ(0, SendMessageW(H(form->combo), CB_GETCURSEL, 0, 0)) << "the pick survives";
  // Renamed one by one, as a language change does: each row in its place, nothing doubled.
  const auto rows = [&] {
    std::vector<std::string> out;
    const auto count = SendMessageW(H(form->combo), CB_GETCOUNT, 0, 0);
    for (WPARAM i = 0; static_cast<LRESULT>(i) < count; ++i) {
      wchar_t row[64]{};
      SendMessageW(H(form->combo), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(row));
      out.push_back(test::Narrow(row));
    }
    return out;
  };
  form->combo.SetItem(1, L"İngilizce");
  EXPECT_EQ((std::vector<std::string>{"Turkish", "İngilizce"}), rows());
  form->combo.SetItem(0, L"Türkçe");
  EXPECT_EQ((std::vector<std::string>{"Türkçe", "İngilizce"}), rows());
  EXPECT_EQ(0, SendMessageW(H(form->combo), CB_GETCURSEL, 0, 0));
  EXPECT_EQ("Türkçe", Text(H(form->combo)));
  form->combo.SetItems({L"a", L"b", L"c"});
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), rows());
  form->combo.SetItems({L"Türkçe", L"English"});
  form->combo.SetItemIndex(0);

  form->time.SetValue(MakeTime(23, 5, 59, 999));
  EXPECT_EQ("23:05", Text(timePeer.Field()));
  EXPECT_EQ("23:05", Text(H(form->time)));

  for (Control* c : std::vector<Control*>{&form->start, &form->combo, &form->time}) {
    SCOPED_TRACE(c->Name());
    c->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(H(*c)));
    c->SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(H(*c)));
    c->SetVisible(false);
    EXPECT_FALSE(GetWindowLongPtrW(H(*c), GWL_STYLE) & WS_VISIBLE);
    c->SetVisible(true);
    EXPECT_TRUE(GetWindowLongPtrW(H(*c), GWL_STYLE) & WS_VISIBLE);
  }
}

// What reaches the EDIT windows made on this thread while it lives: their creation text and
// the messages that make a multi-line EDIT lay out its whole text again.
class EditLayoutLog {
 public:
  struct Step {
    std::string what;
    std::string detail;  // creation and WM_SETTEXT: the text; EM_SETTABSTOPS: the first stop
    friend bool operator==(const Step&, const Step&) = default;
    friend void PrintTo(const Step& s, std::ostream* out) {
      *out << s.what << "(" << s.detail << ")";
    }
  };

  EditLayoutLog() {
    current_ = this;
    cbt_ = SetWindowsHookExW(WH_CBT, &EditLayoutLog::Cbt, nullptr, GetCurrentThreadId());
    calls_ = SetWindowsHookExW(WH_CALLWNDPROC, &EditLayoutLog::Call, nullptr, GetCurrentThreadId());
  }
  ~EditLayoutLog() {
    UnhookWindowsHookEx(calls_);
    UnhookWindowsHookEx(cbt_);
    current_ = nullptr;
  }
  EditLayoutLog(const EditLayoutLog&) = delete;
  EditLayoutLog& operator=(const EditLayoutLog&) = delete;

  std::vector<Step> Of(HWND edit) const {
    const auto found = steps_.find(edit);
    return found == steps_.end() ? std::vector<Step>{} : found->second;
  }

 private:
  static LRESULT CALLBACK Cbt(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && current_) {
      const auto hwnd = reinterpret_cast<HWND>(wParam);
      const CREATESTRUCTW& cs = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
      const bool edit = !IS_INTRESOURCE(cs.lpszClass) && _wcsicmp(cs.lpszClass, L"EDIT") == 0;
      if (edit)
        current_->steps_[hwnd].push_back(
            {"created", test::Narrow(cs.lpszName ? cs.lpszName : L"")});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static LRESULT CALLBACK Call(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && current_) {
      const auto& m = *reinterpret_cast<const CWPSTRUCT*>(lParam);
      const auto found = current_->steps_.find(m.hwnd);
      if (found != current_->steps_.end()) {
        switch (m.message) {
          case WM_SETFONT:
            found->second.push_back({"WM_SETFONT", ""});
            break;
          case EM_SETTABSTOPS:
            found->second.push_back(
                {"EM_SETTABSTOPS",
                 m.wParam ? std::to_string(*reinterpret_cast<const int*>(m.lParam)) : ""});
            break;
          case WM_SETTEXT:
            found->second.push_back(
                {"WM_SETTEXT", test::Narrow(reinterpret_cast<const wchar_t*>(m.lParam))});
            break;
          default:
            break;
        }
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline EditLayoutLog* current_ = nullptr;
  HHOOK cbt_ = nullptr;
  HHOOK calls_ = nullptr;
  std::map<HWND, std::vector<Step>> steps_;
};

// A multi-line EDIT lays out all its text again at every change of font or tab stops, which
// for a long unbroken line is a good part of a second each time: a note's window is made
// empty and gets the note once, after its font and tab stops. A tab stop of 4 dialog units
// (one average character) keeps a line of tabs as quick to lay out as any other.
TEST_F(ControlWindowTest, ANoteIsLaidOutOnceItsWindowIsReady) {
  TextForm* reference = nullptr;
  TextForm& text = app.CreateForm(reference);
  text.line.SetText(L"C:\\alarm.wav");
  text.memo.SetText(L"7\t7\t7");
  EditLayoutLog log;
  layer.WindowOf(text);

  using Step = EditLayoutLog::Step;
  const struct {
    const char* field;
    HWND hwnd;
    std::vector<Step> expected;
  } cases[] = {
      {"note",
       H(text.memo),
       {{"created", ""}, {"WM_SETFONT", ""}, {"EM_SETTABSTOPS", "4"}, {"WM_SETTEXT", "7\t7\t7"}}},
      {"one line",
       H(text.line),
       {{"created", ""}, {"WM_SETFONT", ""}, {"WM_SETTEXT", "C:\\alarm.wav"}}},
  };
  for (const auto& c : cases) {
    const std::vector<Step> got = log.Of(c.hwnd);
    EXPECT_EQ(c.expected, got) << c.field;
  }
}

// A procedure another party puts in front of ours, as a hook or an accessibility tool might.
WNDPROC foreignNext = nullptr;
int foreignCalls = 0;
LRESULT CALLBACK ForeignProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ++foreignCalls;
  return CallWindowProcW(foreignNext, hwnd, message, wParam, lParam);
}

// Every window goes through the one procedure the program's own classes have; a system
// control gets it in front of its class's, keeps its own bytes and user data, and gets its
// class's procedure back when its form lets go.
TEST_F(ControlWindowTest, SystemControlsShareTheOneProcedureAndGetTheirClassBack) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();
  const std::vector<HWND> controls{H(form->start), H(form->combo), field,          H(text->label),
                                   H(text->line),  H(text->memo),  H(text->repeat)};
  const auto procOf = [](HWND hwnd) { return GetWindowLongPtrW(hwnd, GWLP_WNDPROC); };
  const auto classProcOf = [](HWND hwnd) { return GetClassLongPtrW(hwnd, GCLP_WNDPROC); };
  // The time field's container and the form are windows of the program's own classes.
  const LONG_PTR ours = classProcOf(H(form->time));
  EXPECT_EQ(ours, classProcOf(H(*form)));
  for (const HWND hwnd : controls) {
    SCOPED_TRACE(ClassOf(hwnd));
    EXPECT_EQ(ours, procOf(hwnd)) << "the program's one procedure in front";
    EXPECT_NE(ours, classProcOf(hwnd));
    EXPECT_EQ(0, GetWindowLongPtrW(hwnd, GWLP_USERDATA)) << "the user data is left alone";
  }
  // The note field gets a stranger's procedure in front of ours before its form lets go.
  foreignCalls = 0;
  foreignNext = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(H(text->memo), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForeignProc)));
  const HWND memo = H(text->memo);

  layer.WindowOf(*form)->DetachAll();
  layer.WindowOf(*text)->DetachAll();
  for (const HWND hwnd : controls) {
    SCOPED_TRACE(ClassOf(hwnd));
    if (hwnd != memo) {
      EXPECT_EQ(classProcOf(hwnd), procOf(hwnd)) << "the class's own again";
    }
  }
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&ForeignProc), procOf(memo)) << "the stranger kept";
  // Ours, left behind the stranger's, hands on to the class: the text still goes in and out.
  SetWindowTextW(memo, L"still a field");
  EXPECT_EQ("still a field", Text(memo));
  EXPECT_GT(foreignCalls, 0);
}

// Accessibility tools tell a control's kind by the class it is built on.
TEST_F(ControlWindowTest, ControlsReportTheirBaseClass) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  const auto realClass = [](HWND hwnd) {
    wchar_t name[64] = {};
    RealGetWindowClassW(hwnd, name, 64);
    return test::Narrow(name);
  };
  struct Case {
    const char* what;
    HWND hwnd;
    const char* base;
  };
  const Case cases[] = {
      {.what = "button", .hwnd = H(form->start), .base = "Button"},
      {.what = "task list", .hwnd = H(form->combo), .base = "ComboBox"},
      {.what = "time field",
       .hwnd = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field(),
       .base = "Edit"},
      {.what = "label", .hwnd = H(text->label), .base = "Static"},
      {.what = "one-line field", .hwnd = H(text->line), .base = "Edit"},
      {.what = "note field", .hwnd = H(text->memo), .base = "Edit"},
      {.what = "check box", .hwnd = H(text->repeat), .base = "Button"},
      {.what = "radio button", .hwnd = H(text->radioA), .base = "Button"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.base, realClass(c.hwnd)) << c.what;
}

// Check and radio boxes are drawn by the system, so they are common controls 6 (BCM_GETIDEALSIZE
// is theirs alone); the self-drawn controls come from user32, which never loads comctl32.
TEST_F(ControlWindowTest, OnlyTheSystemDrawnBoxesAreCommonControls6) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  const auto v6 = [](HWND hwnd) {
    SIZE ideal{};
    return SendMessageW(hwnd, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) != FALSE;
  };
  EXPECT_TRUE(v6(H(text->repeat))) << "the check box";
  EXPECT_TRUE(v6(H(text->radioA))) << "a radio button";
  EXPECT_FALSE(v6(H(form->start))) << "the self-drawn button";
}

TEST_F(ControlWindowTest, SystemControlsShareFontsAndBrushes) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();

  const auto fontOf = [](HWND hwnd) { return SendMessageW(hwnd, WM_GETFONT, 0, 0); };
  EXPECT_NE(0, fontOf(H(form->start)));
  EXPECT_EQ(fontOf(H(form->start)), fontOf(H(form->other))) << "one font for one description";
  EXPECT_EQ(fontOf(H(form->start)), fontOf(H(text->line))) << "across forms too";
  EXPECT_NE(fontOf(H(form->start)), fontOf(field)) << "the time field's font is larger";
  form->other.SetFont(Font{.color = colors::Red});
  EXPECT_EQ(fontOf(H(form->start)), fontOf(H(form->other))) << "the colour is no part of a font";
  form->other.SetFont(Font{.bold = true});
  EXPECT_NE(fontOf(H(form->start)), fontOf(H(form->other)));

  // Brushes are kept by colour: the same colour gives the same brush.
  const auto brushOf = [&](HWND box) {
    const WindowDc dc(box);
    return SendMessageW(H(*text), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()),
                        reinterpret_cast<LPARAM>(box));
  };
  EXPECT_NE(0, brushOf(H(text->repeat)));
  EXPECT_EQ(brushOf(H(text->repeat)), brushOf(H(text->radioA)));
}

}  // namespace
}  // namespace nf::widgets::win32
