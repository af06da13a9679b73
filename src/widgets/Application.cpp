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

void Application::UserRestored() {
  SetTaskbarButtonVisible(true);
  // The system has already restored the window; the rest of the way back (the windows it owns,
  // which not every system brings back with it) is the shell's.
  if (minimized_) {
    minimized_ = false;
    if (shell_) shell_->Restore();
  }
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

// The text of a caught error as the box shows it.
std::wstring ErrorText(const std::exception* error) {
  const auto* ours = dynamic_cast<const Error*>(error);
  std::wstring text =
      ours ? ours->message() : (error ? Widen(error->what()) : std::wstring(L"Unexpected error"));
  if (!text.empty() && text.back() != L'.') text += L'.';
  return text;
}

// The messages of painting and drawing, in which no modal box may open.
bool IsDrawingMessage(unsigned message) {
  switch (message) {
    case win::kWmPaint:
    case win::kWmEraseBkgnd:
    case win::kWmDrawItem:
    case win::kWmPrintClient:
      return true;
    default:
      return message >= win::kWmCtlColorFirst && message <= win::kWmCtlColorLast;
  }
}

std::wstring Hex4(unsigned value) {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  std::wstring out = L"0x";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
  return out;
}

// "file.cpp:line" of the place that caught the error; the folders say nothing more.
std::wstring PlaceOf(const std::source_location& at) {
  std::wstring place = Widen(at.file_name());
  const size_t slash = place.find_last_of(L"/\\");
  if (slash != std::wstring::npos) place.erase(0, slash + 1);
  return place + L":" + std::to_wstring(at.line());
}

}  // namespace

void Application::ShowException(const std::exception& error) { ShowErrorText(ErrorText(&error)); }

void Application::ShowErrorText(const std::wstring& text) {
  ShowMessageBox(text, title_, win::kMbOk | win::kMbIconError);
}

WindowHandle Application::MessageBoxOwner() {
  const widgets::Form* activeForm = nullptr;
  const widgets::Form* onTop = nullptr;
  bool askedActive = false;
  WindowHandle active = 0;
  for (const auto& form : forms_) {
    // Only forms on the screen have windows; asking a hidden one for its handle would make it.
    if (!form->Visible() || !form->Peer()) continue;
    if (!askedActive) {
      active = platform_.GetActiveWindow();
      askedActive = true;
    }
    if (active && form->Handle() == active) activeForm = form.get();
    // Of several that stay on top, one that takes input: the others wait for it.
    if (form->StayOnTop() && (!onTop || (!onTop->TakesInput() && form->TakesInput())))
      onTop = form.get();
  }
  if (activeForm && (activeForm->StayOnTop() || !onTop)) return activeForm->Handle();
  if (onTop) return onTop->Handle();
  const widgets::Form* main = MainForm();
  return main ? main->Handle() : 0;
}

int Application::ShowMessageBox(const std::wstring& text, const std::wstring& caption,
                                unsigned type) {
  const WindowHandle owner = MessageBoxOwner();
  // The box disables its owner itself; the other forms wait for the answer as well.
  std::vector<widgets::Form*> disabled;
  for (const auto& form : forms_) {
    if (!form->Visible() || !form->Peer() || form->Handle() == owner || !form->TakesInput())
      continue;
    form->SetEnabled(false);
    disabled.push_back(form.get());
  }
  int answer = 0;
  try {
    answer = platform_.MessageBoxW(owner, text, caption, type);
  } catch (...) {
    EnableForms(disabled);
    throw;
  }
  EnableForms(disabled);
  return answer;
}

void Application::Caught(const std::exception* error, unsigned message,
                         const std::source_location& at) noexcept {
  try {
    const std::wstring text = ErrorText(error);
    std::wstring line = (title_.empty() ? std::wstring() : title_ + L": ") + text + L" (caught ";
    if (message != kNoMessage) line += L"handling message " + Hex4(message) + L", ";
    platform_.OutputDebugStringW(line + L"at " + PlaceOf(at) + L")\n");
    if (!IsDrawingMessage(message) || !native_) {
      ShowErrorText(text);
      return;
    }
    if (drawingErrorBoxDue_) return;
    drawingErrorBoxDue_ = true;
    native_->Post([this, text] {
      struct Done {
        bool& due;
        ~Done() { due = false; }
      } done{drawingErrorBoxDue_};
      ShowErrorText(text);
    });
  } catch (...) {
    // Nothing is left to report with: the program carries on.
  }
}

}  // namespace nf::widgets
