#pragma once

#include "widgets/Application.h"

namespace nf::app {

// Builds the five forms hidden, without running the message loop.
void CreateForms(widgets::Application& app);
// A second copy was started: the running one comes to the front as the user left it.
void BringForward();
// Forgets the forms before the application destroys them.
void ForgetForms();

}  // namespace nf::app
