// Entry routine of Nightfold.exe.
#include <windows.h>

#include <memory>

#include "app/Startup.h"
#include "platform/win32/Win32Platform.h"
#include "widgets/Application.h"
#include "widgets/win32/NativeLayer.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  nf::platform::Win32Platform platform;
  auto native = std::make_unique<nf::widgets::win32::Win32NativeLayer>();
  nf::widgets::Application app(platform, native.get());
  app.Guard([&] { nf::app::RunNightfold(app); });
  // The windows go before the models they mirror.
  native.reset();
  nf::app::ForgetForms();
  return 0;
}
