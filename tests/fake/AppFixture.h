#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Startup.h"
#include "fake/FakePlatform.h"
#include "fake/ScriptedModalPeer.h"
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
    modalUsers_.clear();
    app.reset();
    app::ForgetForms();
  }
  // Shows the main window as the message loop does at start.
  void ShowMain() { app->Run(); }
  // What the user does while `form` is shown modally, from now until the forms are destroyed
  // or the form is scripted again.
  void WhileModal(widgets::Form* form, ScriptedModalPeer::Script script) {
    modalUsers_.push_back(std::make_unique<ScriptedModalPeer>(*form, std::move(script)));
  }

  FakePlatform platform;
  std::unique_ptr<widgets::Application> app;

 private:
  std::vector<std::unique_ptr<ScriptedModalPeer>> modalUsers_;
};

}  // namespace nf::test
