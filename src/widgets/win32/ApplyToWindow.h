#pragma once

#include <windows.h>

#include <string>

#include "widgets/Types.h"

namespace nf::widgets::win32 {

// What every window shows of its model the same way; each returns true when it changed
// anything, so that a value already there costs no repaint and no notification.
bool ApplyText(HWND hwnd, const std::wstring& text);
bool ApplyEnabled(HWND hwnd, bool enabled);
bool ApplyVisible(HWND hwnd, bool visible);
bool ApplyBounds(HWND hwnd, const Rect& bounds);
std::wstring WindowText(HWND hwnd);
// The mouse button of a press message: 1 left, 2 right, 3 middle, 0 for anything else.
int PressedButton(UINT message);

}  // namespace nf::widgets::win32
