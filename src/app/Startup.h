#pragma once

#include <string>

#include "widgets/Application.h"

namespace nf::app {

// Builds the five forms hidden, without running the message loop.
void CreateForms(widgets::Application& app);
// The same over the settings file chosen already (the one the running copy's lock names).
void CreateForms(widgets::Application& app, const std::wstring& settingsFile);
// A second copy was started: the running one comes to the front as the user left it.
void BringForward();
// Forgets the forms before the application destroys them.
void ForgetForms();

}  // namespace nf::app
