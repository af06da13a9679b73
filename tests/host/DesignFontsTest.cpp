// The design's "MS Sans Serif" is a bitmap font on Windows, in a few sizes and the letters of
// the system's code page only: every window asks for "Microsoft Sans Serif", the TrueType face
// of the same design with every Turkish letter, at the design's size and weight.
#include <gtest/gtest.h>

#include <string>

#include "fake/AppFixture.h"
#include "widgets/Button.h"

namespace nf::test {
namespace {

class DesignFonts : public AppFixture {
 protected:
  widgets::Form& FormNamed(const std::string& name) {
    for (const auto& form : app->Forms())
      if (form->Name() == name) return *form;
    ADD_FAILURE() << "no form " << name;
    return *app->MainForm();
  }
};

TEST_F(DesignFonts, TheDesignsSansSerifIsAskedForByItsTrueTypeName) {
  struct Case {
    const char* form;
    const char* control;  // null: the form's own font
    int height;
    bool bold = false;
  };
  const Case cases[] = {
      {"Form1", nullptr, 11},           {"Form1", "cxButton3", 19, true},
      {"Form1", "cxButton4", 19},       {"Form1", "cxComboBox1", 13, true},
      {"Form1", "cxButton5", 11, true}, {"Form2", nullptr, 11},
      {"Form2", "cxLabel1", 11, true},  {"Form2", "cxComboBox1", 13},
      {"Form2", "cxMemo1", 11},         {"Form2", "cxTextEdit1", 11},
      {"Form2", "loop", 11, true},      {"Form3", nullptr, 11},
      {"Form3", "cxMemo1", 11, true},   {"Form3", "cxButton2", 11, true},
      {"Form5", "cxButton4", 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + "." + (c.control ? c.control : "(form)"));
    widgets::Form& form = FormNamed(c.form);
    const widgets::Control* control = c.control ? form.Find(c.control) : nullptr;
    ASSERT_TRUE(!c.control || control);
    const widgets::Font& font = control ? control->GetFont() : form.GetFont();
    EXPECT_EQ(Narrow(font.face), "Microsoft Sans Serif");
    EXPECT_EQ(font.height, c.height);
    EXPECT_EQ(font.bold, c.bold);
  }
}

// Nothing anywhere still asks for the bitmap font, the pointer's look of a button included.
TEST_F(DesignFonts, NoWindowAsksForTheBitmapFont) {
  for (const auto& form : app->Forms()) {
    EXPECT_NE(Narrow(form->GetFont().face), "MS Sans Serif") << form->Name();
    for (const auto& control : form->Controls()) {
      EXPECT_NE(Narrow(control->GetFont().face), "MS Sans Serif")
          << form->Name() << "." << control->Name();
      const auto* button = dynamic_cast<const widgets::Button*>(control.get());
      if (button && button->TransparentFace()) {
        EXPECT_NE(Narrow(button->TransparentFace()->hotFont.face), "MS Sans Serif")
            << form->Name() << "." << control->Name();
      }
    }
  }
}

}  // namespace
}  // namespace nf::test
