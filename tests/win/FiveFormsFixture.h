#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>

#include "ui/AboutWindow.h"
#include "ui/Forms.h"
#include "ui/LanguageChooser.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "ui/main/MainWindow.h"
#include "win/LayerFixture.h"

// The program's five windows on the real native layer, for tests that press keys in them and
// look at what the focus shows.
namespace nf::test {

// The pixels of one window's painting that differ between two snapshots of it; -1 when their
// sizes differ.
inline int Differing(const Snapshot& a, const Snapshot& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

inline widgets::Form& FormNamed(const std::string& name) {
  for (widgets::Form* f :
       {static_cast<widgets::Form*>(nf::Form1), static_cast<widgets::Form*>(nf::Form2),
        static_cast<widgets::Form*>(nf::Form3), static_cast<widgets::Form*>(nf::Form4),
        static_cast<widgets::Form*>(nf::Form5)})
    if (f->Name() == name) return *f;
  throw std::runtime_error("no form " + name);
}

class FiveFormsTest : public LayerTest {
 protected:
  void TearDown() override {
    LayerTest::TearDown();
    app::ForgetForms();
  }

  void ShowAndActivate(widgets::Form& form) {
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(form); }))
        << form.Name() << " did not become active";
  }
};

}  // namespace nf::test
