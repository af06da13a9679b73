#pragma once

#include "widgets/Application.h"

namespace nf::app {

// The entry routine's work: title, the five forms in their order, the message loop.
// Returns when the main window has closed.
void RunNightfold(widgets::Application& app);
// Builds the five forms hidden, without running the message loop.
void CreateForms(widgets::Application& app);
// A second copy was started: the running one comes to the front as the user left it.
void BringForward();
// Forgets the forms before the application destroys them.
void ForgetForms();

}  // namespace nf::app
