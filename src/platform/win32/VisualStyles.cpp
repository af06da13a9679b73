#include "platform/win32/VisualStyles.h"

#include <commctrl.h>

#include "platform/win32/SystemLibrary.h"

namespace nf::platform::win32 {

namespace {

// One context for the process, made from the exe's resource when first asked for and kept:
// an activation context is only read once made.
HANDLE Context() {
  static const HANDLE context = [] {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.hModule = GetModuleHandleW(nullptr);
    request.lpResourceName = MAKEINTRESOURCEW(kVisualStylesManifestId);
    return CreateActCtxW(&request);
  }();
  return context;
}

}  // namespace

VisualStylesScope::VisualStylesScope() {
  const HANDLE context = Context();
  if (context != INVALID_HANDLE_VALUE && !ActivateActCtx(context, &cookie_)) cookie_ = 0;
}

VisualStylesScope::~VisualStylesScope() {
  if (cookie_) DeactivateActCtx(0, cookie_);
}

HMODULE LoadCommonControls() {
  const VisualStylesScope scope;
  // In the scope the name leads to the side-by-side version 6 (the activation context is
  // asked before any folder is searched); without it, only the copy in the system folder is
  // taken, never one of the same name elsewhere on the path. Either way what it depends on
  // comes from the system folder.
  const HMODULE module = scope.Active()
                             ? LoadWithSystemDependencies(comctl32::kInitCommonControlsEx.library)
                             : LoadSystemLibrary(comctl32::kInitCommonControlsEx.library);
  if (!module) return nullptr;
  if (const auto init = FunctionIn(module, comctl32::kInitCommonControlsEx)) {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    init(&classes);
  }
  return module;
}

}  // namespace nf::platform::win32
