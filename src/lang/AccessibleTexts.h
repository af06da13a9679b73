#pragma once

#include <string_view>

#include "lang/Texts.h"

// What screen readers are told where a window's own text says nothing to a listener: the
// windows, whose captions are their names (Form1 to Form5), the close buttons, whose caption
// is "x", the about picture and what a reader's default action does to a link. The other controls
// are named by texts of the interface.
namespace nf::texts {

struct AccessibleTexts {
  Bilingual mainWindow;
  Bilingual optionsWindow;
  Bilingual reminderWindow;
  // The language chooser speaks both languages at once, as its own texts do.
  std::wstring_view chooserWindow;
  Bilingual aboutWindow;
  // The "x" of the options, reminder, chooser and about windows, which closes the window.
  Bilingual closeButton;
  // The chooser's "x", in both languages like the rest of the chooser.
  std::wstring_view chooserCloseButton;
  Bilingual aboutPicture;
  // The default action of the about window's links: going where they lead.
  Bilingual linkAction;
};

inline constexpr AccessibleTexts kAccessible{
    .mainWindow = {L"Nightfold", L"Nightfold"},
    .optionsWindow = {L"Nightfold – Seçenekler", L"Nightfold – Options"},
    .reminderWindow = {L"Nightfold – Hatırlatıcı", L"Nightfold – Reminder"},
    .chooserWindow = L"Nightfold – Dil Seçimi / Language Choice",
    .aboutWindow = {L"Nightfold – Hakkında", L"Nightfold – About"},
    .closeButton = {L"Kapat", L"Close"},
    .chooserCloseButton = L"Kapat / Close",
    .aboutPicture = {L"Nightfold, sürüm 1.0", L"Nightfold, version 1.0"},
    .linkAction = {L"Git", L"Jump"},
};

}  // namespace nf::texts
