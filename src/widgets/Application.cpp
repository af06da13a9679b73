#include "widgets/Application.h"

#include "platform/Error.h"

namespace nf::widgets {

Application::Application(Platform& platform, NativeLayer* native)
    : platform_(platform), native_(native) {}

Application::~Application() {
  // Forms go in reverse creation order, the main form last, as their windows were made.
  while (!forms_.empty()) forms_.pop_back();
}

void Application::Run() {
  widgets::Form* main = MainForm();
  if (!main) return;
  Guard([&] { main->Show(); });
  // The failed handler has been reported; it does not run a second time.
  if (!main->Visible() && !terminated_) Guard([&] { main->ShowWithoutHandler(); });
  if (native_ && !terminated_) native_->RunMessageLoop();
}

void Application::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  if (native_) native_->Quit();
}

void Application::Minimize() {
  if (minimized_) return;
  minimized_ = true;
  if (shell_) shell_->Minimize();
}

void Application::Restore() {
  if (!minimized_) return;
  minimized_ = false;
  if (shell_) shell_->Restore();
}

void Application::SetTaskbarButtonVisible(bool visible) {
  if (taskbarButton_ == visible) return;
  taskbarButton_ = visible;
  if (shell_) shell_->ShowTaskbarButton(visible);
}

std::vector<widgets::Form*> Application::DisableFormsFor(const widgets::Form& modal) {
  std::vector<widgets::Form*> disabled;
  for (const auto& form : forms_) {
    // A form that something else disabled (another modal form, a message box it owns) is left
    // to that: enabling it again is the other's business, when it closes.
    if (form.get() == &modal || !form->Visible() || !form->TakesInput()) continue;
    form->SetEnabled(false);
    disabled.push_back(form.get());
  }
  return disabled;
}

void Application::EnableForms(const std::vector<widgets::Form*>& forms) {
  for (widgets::Form* form : forms) form->SetEnabled(true);
}

namespace {

std::wstring Widen(const char* text) {
  // Messages of the standard library are ASCII; anything else is shown byte for byte.
  std::wstring out;
  for (const char* p = text; p && *p; ++p)
    out += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return out;
}

}  // namespace

void Application::ShowException(const std::exception& error) {
  const auto* ours = dynamic_cast<const Error*>(&error);
  std::wstring text = ours ? ours->message() : Widen(error.what());
  if (!text.empty() && text.back() != L'.') text += L'.';
  // Owned by the window the user is in, so that it opens above it even when that window stays
  // on top of the others; the main window when none of ours is active.
  WindowHandle owner = platform_.GetActiveWindow();
  if (!owner) {
    const widgets::Form* main = MainForm();
    owner = main ? main->Handle() : 0;
  }
  platform_.MessageBoxW(owner, text, title_, win::kMbOk | win::kMbIconError);
}

void Application::ShowErrorSafely(const std::exception* error) noexcept {
  try {
    if (error) {
      ShowException(*error);
    } else {
      ShowException(Error(L"Unexpected error"));
    }
  } catch (...) {
    // Nothing is left to report with: the program carries on.
  }
}

}  // namespace nf::widgets
