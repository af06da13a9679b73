/*
 * Ties the release of Win32 handles to C++ scope, so early returns and exceptions free them too.
 * UniqueHandle holds the ownership logic and takes the matching release call from a traits type;
 * the aliases pair the two. WindowDc and SelectObjectScope cover what a one-argument Close cannot:
 * a release that also needs the window, and a selection that must be undone.
 */
#pragma once

#include <windows.h>

#include <utility>

namespace nf::widgets::win32 {

// Move-only owner of one system handle, released by Traits::Close.
template <class Traits>
class UniqueHandle {
 public:
  using Type = typename Traits::Type;

  UniqueHandle() = default;
  explicit UniqueHandle(Type h) : h_(h) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : h_(std::exchange(other.h_, Type{})) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    // The source is emptied first, so just one of the two objects closes the handle.
    if (this != &other) reset(std::exchange(other.h_, Type{}));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Type get() const { return h_; }
  explicit operator bool() const { return h_ != Type{}; }
  Type release() { return std::exchange(h_, Type{}); }
  // Must not be given the handle already held: it would be closed and then kept.
  void reset(Type h = Type{}) {
    if (h_ != Type{}) Traits::Close(h_);
    h_ = h;
  }

 private:
  Type h_{};
};

template <class T>
struct TypedGdiTraits {
  using Type = T;
  static void Close(T h) { DeleteObject(h); }
};
struct MenuTraits {
  using Type = HMENU;
  static void Close(HMENU h) { DestroyMenu(h); }
};
struct IconTraits {
  using Type = HICON;
  static void Close(HICON h) { DestroyIcon(h); }
};
struct KernelHandleTraits {
  using Type = HANDLE;
  static void Close(HANDLE h) {
    // CreateFile reports failure with this value instead of null, so reset() does not take it for
    // empty.
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};
struct MemoryDcTraits {
  using Type = HDC;
  static void Close(HDC h) { DeleteDC(h); }
};

using UniqueFont = UniqueHandle<TypedGdiTraits<HFONT>>;
using UniqueBrush = UniqueHandle<TypedGdiTraits<HBRUSH>>;
using UniquePen = UniqueHandle<TypedGdiTraits<HPEN>>;
using UniqueBitmap = UniqueHandle<TypedGdiTraits<HBITMAP>>;
using UniqueRegion = UniqueHandle<TypedGdiTraits<HRGN>>;
using UniqueMenu = UniqueHandle<MenuTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;

// A window DC taken with GetDC and given back with ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// Selects an object into a DC for one scope.
class SelectObjectScope {
 public:
  // Declare it after the owner of `obj`: destruction runs in reverse, and GDI objects must be
  // deselected before they are deleted.
  SelectObjectScope(HDC dc, HGDIOBJ obj) : dc_(dc), old_(SelectObject(dc, obj)) {}
  ~SelectObjectScope() { SelectObject(dc_, old_); }
  SelectObjectScope(const SelectObjectScope&) = delete;
  SelectObjectScope& operator=(const SelectObjectScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace nf::widgets::win32
