#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "widgets/Application.h"
#include "widgets/win32/FormHost.h"
#include "widgets/win32/FormWindow.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/HintController.h"
#include "widgets/win32/PrivateMessages.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

// The class of the application window, the hidden owner of the forms.
inline constexpr wchar_t kApplicationClass[] = L"TApplication";
// The answer of the application window to a registered message it listens for, sent to it:
// a window that ignores the message answers 0.
inline constexpr LRESULT kBroadcastHeard = 0x4E46;

// The application's windows on Win32. Its windows may go before or after the models: the
// teardown routes nothing to a model and touches none. Gone first, it leaves the models
// holding peers that no longer exist, so no model may change after that.
class Win32NativeLayer : public widgets::NativeLayer, public FormHost {
 public:
  Win32NativeLayer();
  ~Win32NativeLayer() override;
  Win32NativeLayer(const Win32NativeLayer&) = delete;
  Win32NativeLayer& operator=(const Win32NativeLayer&) = delete;

  // The main form's windows are made at once; another form's only when it is first shown or
  // its handle is first asked for: most starts show none of them, and their windows would
  // hold up the main window's first sight.
  void Realize(Form& form) override;
  void RunMessageLoop() override;
  void Quit() override;
  // Runs from the application window's message; before that window exists, at once.
  void Post(std::function<void()> task) override;

  // The hidden owner of every form: its text is the application's title and it is what the
  // taskbar shows, so the forms have no taskbar buttons of their own. Null before the first
  // form is realized.
  HWND ApplicationWindow() const;
  // Runs `handler` when the application window receives `message`, a registered message
  // another program sends or broadcasts to the top-level windows, and answers a sent one with
  // kBroadcastHeard before the handler runs. The application window hears it, rather than a
  // window of its own, because each top-level window costs start-up time.
  void OnBroadcast(UINT message, std::function<void()> handler);
  // Makes the form's windows if they are still to be made.
  FormWindow* WindowOf(const Form& form);

  // FormHost.
  GdiCache& Gdi() override { return gdi_; }
  HintController& Hints() override { return hints_; }
  void Dispatch(MSG& msg) override;
  void FormShowing(FormWindow& form) override;
  void FormHidden(FormWindow& form, HWND activateLater) override;
  void FormActivated(FormWindow& form) override { lastActive_ = &form; }

 private:
  class AppWindow;
  class PendingForm;

  // Makes the windows of a form and its controls.
  FormWindow& MakeWindows(Form& form);
  FormWindow* FormOfWindow(HWND hwnd) const;
  void UpdateApplicationWindow();

  // Before the windows: they hold its fonts and brushes until they are gone.
  GdiCache gdi_;
  std::unique_ptr<AppWindow> appWindow_;
  // Owned by the application window, so it lives as long as the forms do.
  HintController hints_;
  std::vector<std::unique_ptr<FormWindow>> forms_;
  // Stand-ins for the forms whose windows are still to be made.
  std::vector<std::unique_ptr<PendingForm>> pending_;
  std::vector<std::function<void()>> posted_;
  FormWindow* lastActive_ = nullptr;
  UINT broadcast_ = 0;
  std::function<void()> onBroadcast_;
};

}  // namespace nf::widgets::win32
