#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/Startup.h"
#include "fake/FakePlatform.h"
#include "ui/Forms.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"

namespace nf::test {

// The five forms built headless over the recording platform, as the entry routine builds
// them, without the message loop.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  void TearDown() override { Destroy(); }

  void Build() {
    IsNT = false;
    app = std::make_unique<widgets::Application>(platform);
    app::CreateForms(*app);
  }
  void Destroy() {
    app.reset();
    app::ForgetForms();
  }
  // Shows the main window as the message loop does at start.
  void ShowMain() { app->Run(); }

  FakePlatform platform;
  std::unique_ptr<widgets::Application> app;
};

}  // namespace nf::test
