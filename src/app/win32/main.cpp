// Entry routine of Nightfold.exe.
#include <windows.h>

#include <memory>
#include <string>

#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/win32/SingleInstance.h"
#include "platform/win32/Win32Platform.h"
#include "settings/SettingsPlace.h"
#include "widgets/Application.h"
#include "widgets/win32/Milestone.h"
#include "widgets/win32/NativeLayer.h"
#include "widgets/win32/Win32Shell.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  nf::widgets::win32::Milestone(L"entry");
  nf::platform::Win32Platform platform;
  // One copy per settings file, wherever it was found to live.
  const std::wstring settingsFile = nf::settings::ChooseIniPath(platform);
  nf::app::win32::SingleInstance instance(platform, nf::app::InstanceKey(platform, settingsFile));
  if (!instance.IsFirst()) {
    nf::app::EndSecondStart(platform, instance.Lock(), settingsFile,
                            [&] { return instance.SummonFirst(); });
    return 0;
  }
  auto native = std::make_unique<nf::widgets::win32::Win32NativeLayer>();
  nf::widgets::Application app(platform, native.get());
  auto shell = std::make_unique<nf::widgets::win32::Win32Shell>(*native, app);
  app.AttachShell(shell.get());
  native->OnBroadcast(instance.SummonMessage(), [] { nf::app::BringForward(); });
  app.Guard([&] {
    nf::app::CreateForms(app, settingsFile);
    nf::widgets::win32::Milestone(L"forms built");
    app.Run();
  });
  // The shell lets go of the application window while that window still exists.
  app.AttachShell(nullptr);
  shell.reset();
  // The windows go before the models they mirror.
  native.reset();
  nf::app::ForgetForms();
  return 0;
}
