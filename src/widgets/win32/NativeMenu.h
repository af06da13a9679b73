#pragma once

#include <windows.h>

#include <vector>

#include "widgets/Menu.h"
#include "widgets/win32/Handles.h"

namespace nf::widgets::win32 {

// How a popup menu opens: its bottom-left corner at the point,
// laid out left to right, unrolling from the bottom up where the system animates menus;
// TrackPopupMenuEx returns the pick instead of sending it.
inline constexpr UINT kPopupMenuFlags = TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_VERNEGANIMATION |
                                        TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY;

// A native popup menu built from a model, and the model's command items by identifier
// (identifier i + 1 is commands[i]).
struct NativeMenu {
  UniqueMenu menu;
  std::vector<MenuItem*> commands;
};

// Builds the menu from `root`'s items as they are now: hidden items are left out, separators
// and submenus kept; no default item, no shortcuts, no pictures.
NativeMenu BuildNativeMenu(const MenuItem& root);

// Opens `root`'s menu at the cursor, owned by `owner`, and returns once it has closed: the
// item picked, or null.
MenuItem* TrackPopup(HWND owner, const MenuItem& root);

}  // namespace nf::widgets::win32
