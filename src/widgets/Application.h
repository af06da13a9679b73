#pragma once

#include <exception>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "widgets/AddressOpener.h"
#include "widgets/Form.h"
#include "widgets/NativeLayer.h"
#include "widgets/ShellPeer.h"

namespace nf::widgets {

// The application object: title, the forms in their creation order, the main form, the
// message loop and the error display.
class Application {
 public:
  explicit Application(Platform& platform, NativeLayer* native = nullptr);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Platform& platform() const { return platform_; }
  // Web and mail addresses, opened through the shell.
  AddressOpener& Addresses() { return addresses_; }
  NativeLayer* Native() const { return native_; }

  // Attached before any form is created; null detaches it.
  void AttachShell(ShellPeer* shell) { shell_ = shell; }
  ShellPeer* Shell() const { return shell_; }

  const std::wstring& Title() const { return title_; }
  void SetTitle(std::wstring title) { title_ = std::move(title); }

  // Builds a form (its constructor runs its creation handler), makes it known through
  // `reference`, and gives it its native window. The first form created is the main form.
  template <class T>
  T& CreateForm(T*& reference) {
    auto form = std::make_unique<T>(*this);
    T& ref = *form;
    forms_.push_back(std::move(form));
    reference = &ref;
    if (native_) native_->Realize(ref);
    return ref;
  }

  widgets::Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
  const std::vector<std::unique_ptr<widgets::Form>>& Forms() const { return forms_; }

  // Shows the main form and dispatches messages until it has closed.
  void Run();
  bool Terminated() const { return terminated_; }
  // The main form has closed: the message loop ends.
  void Terminate();

  // The application minimised: its windows leave the screen together and come back where
  // they were, as they were. The forms keep their own visibility, so nothing that runs when
  // a form is shown runs again on the way back.
  bool Minimized() const { return minimized_; }
  void Minimize();
  void Restore();
  bool TaskbarButtonVisible() const { return taskbarButton_; }
  void SetTaskbarButtonVisible(bool visible);
  // The system asked the application to minimise (WM_SYSCOMMAND, SC_MINIMIZE): raised before
  // the command's usual handling.
  Event<> OnMinimizeCommand;
  void UserMinimizeCommand() { OnMinimizeCommand.Raise(); }
  // The system restored the application window by itself (its taskbar button, Alt+Tab, the
  // SC_RESTORE of another program): the program is shown again, button and windows, so that
  // the next hide, from wherever, hides it.
  void UserRestored();
  // The system minimised the application window without the minimise command (another program
  // did it): its windows are off the screen, its taskbar button stays.
  void UserMinimized() { minimized_ = true; }

  // Disables every visible form but `modal` that takes input now; returns them for
  // EnableForms, which the modal show calls when it ends, so that nested modal shows and
  // message boxes each give back only what they took.
  std::vector<widgets::Form*> DisableFormsFor(const widgets::Form& modal);
  void EnableForms(const std::vector<widgets::Form*>& forms);

  // A message box above every window of the program that is on the screen, modal to all of
  // them: owned by the window the user is in when that stays on top or nothing of ours does,
  // else by a window that stays on top (a box owned by a window that does not would open
  // beneath it), else by the main window. The forms it does not own are disabled while it is
  // open. Returns the answer.
  int ShowMessageBox(const std::wstring& text, const std::wstring& caption, unsigned type);
  // The window such a box would be owned by now.
  WindowHandle MessageBoxOwner();

  // The error display: a message box with the title as caption, the error icon, OK, and the
  // error text followed by a full stop.
  void ShowException(const std::exception& error);
  // Runs an event handler so that no error escapes it: an error is written to the debugger
  // output, one line with where it was caught, and shown; the program carries on. Every entry
  // from a window procedure goes through here.
  template <class F>
  void Guard(F&& handler, std::source_location at = std::source_location::current()) noexcept {
    GuardMessage(kNoMessage, std::forward<F>(handler), at);
  }
  // The same for the handling of a window message. An error caught while painting or drawing
  // is shown once that message has been answered: a modal box inside the handler would run
  // its own message loop inside the painting. One such box waits at a time; the errors that
  // come while it waits or is open are only written to the debugger output.
  template <class F>
  void GuardMessage(unsigned message, F&& handler,
                    std::source_location at = std::source_location::current()) noexcept {
    try {
      handler();
    } catch (const std::exception& e) {
      Caught(&e, message, at);
    } catch (...) {
      Caught(nullptr, message, at);
    }
  }
  static constexpr unsigned kNoMessage = 0;

 private:
  void Caught(const std::exception* error, unsigned message,
              const std::source_location& at) noexcept;
  void ShowErrorText(const std::wstring& text);

  Platform& platform_;
  AddressOpener addresses_{platform_};
  NativeLayer* native_;
  ShellPeer* shell_ = nullptr;
  bool minimized_ = false;
  bool taskbarButton_ = true;
  std::wstring title_{};
  std::vector<std::unique_ptr<widgets::Form>> forms_;
  bool terminated_ = false;
  bool drawingErrorBoxDue_ = false;
};

}  // namespace nf::widgets
