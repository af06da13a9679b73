#include "widgets/win32/NativeMenu.h"

#include <string>

namespace nf::widgets::win32 {

namespace {

// An ampersand would make the next letter a shortcut; doubled, it shows as itself.
std::wstring Literal(const std::wstring& caption) {
  std::wstring out;
  for (wchar_t c : caption) {
    if (c == L'&') out += L'&';
    out += c;
  }
  return out;
}

void Append(HMENU menu, const MenuItem& parent, std::vector<MenuItem*>& commands) {
  for (const auto& item : parent.Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item->Items().empty()) {
      HMENU sub = CreatePopupMenu();
      Append(sub, *item, commands);
      // The parent menu owns the submenu from here on.
      AppendMenuW(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                  Literal(item->Caption()).c_str());
    } else {
      commands.push_back(item.get());
      AppendMenuW(menu, MF_STRING, commands.size(), Literal(item->Caption()).c_str());
    }
  }
}

}  // namespace

NativeMenu BuildNativeMenu(const MenuItem& root) {
  NativeMenu built{UniqueMenu(CreatePopupMenu()), {}};
  if (built.menu) Append(built.menu.get(), root, built.commands);
  return built;
}

MenuItem* TrackPopup(HWND owner, const MenuItem& root) {
  NativeMenu built = BuildNativeMenu(root);
  if (!built.menu) return nullptr;
  POINT at{};
  GetCursorPos(&at);
  // A menu closes on a click elsewhere only while its owner is the foreground window, and
  // it opens properly the next time only if a message reaches the owner after it closed.
  SetForegroundWindow(owner);
  const UINT id = static_cast<UINT>(
      TrackPopupMenuEx(built.menu.get(), kPopupMenuFlags, at.x, at.y, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  if (id == 0 || id > built.commands.size()) return nullptr;
  return built.commands[id - 1];
}

}  // namespace nf::widgets::win32
