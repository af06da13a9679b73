#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Startup.h"
#include "fake/FakePlatform.h"
#include "ui/Forms.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"
#include "widgets/Control.h"
#include "widgets/Form.h"
#include "widgets/win32/Handles.h"
#include "widgets/win32/NativeLayer.h"
#include "widgets/win32/Paint.h"
#include "win/Pump.h"

// What the tests of the real windows share: the window of a model, colours as text, a
// window's own painting as pixels, and an application on the recording platform whose
// messages go through the layer.
namespace nf::test {

inline HWND H(const widgets::Control& c) { return reinterpret_cast<HWND>(c.Handle()); }
inline HWND H(const widgets::Form& f) { return reinterpret_cast<HWND>(f.Handle()); }

inline std::string Hex(COLORREF c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return buffer;
}
#define EXPECT_COLOR(expected, got) EXPECT_EQ(::nf::test::Hex(expected), ::nf::test::Hex(got))

// Within `tolerance` on each channel: gradients and anti-aliasing shift colours by a few units.
inline bool Near(COLORREF expected, COLORREF got, int tolerance) {
  const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return close(GetRValue(expected), GetRValue(got)) && close(GetGValue(expected), GetGValue(got)) &&
         close(GetBValue(expected), GetBValue(got));
}

inline COLORREF Ref(widgets::Color c) { return widgets::win32::Resolve(c, 0); }

// A 32-bit top-down bitmap selected into a memory DC, to draw into and read back.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width) {
    using namespace widgets::win32;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = UniqueBitmap(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<const std::uint32_t*>(bits);
    dc_ = UniqueMemoryDc(CreateCompatibleDC(nullptr));
    old_ = SelectObject(dc_.get(), bitmap_.get());
  }
  ~Canvas() { SelectObject(dc_.get(), old_); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_.get(); }
  // The pixel as the bitmap holds it, 0x00RRGGBB; valid once drawing is flushed (GdiFlush).
  std::uint32_t Raw(int x, int y) const { return bits_[static_cast<size_t>(y * width_ + x)]; }
  const std::uint32_t* Bits() const { return bits_; }

 private:
  int width_;
  widgets::win32::UniqueBitmap bitmap_;
  widgets::win32::UniqueMemoryDc dc_;
  const std::uint32_t* bits_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// A window's client area as it paints itself into a 32-bit bitmap (WM_PRINTCLIENT).
class Snapshot {
 public:
  // What a window that paints nothing leaves.
  static constexpr COLORREF kUntouched = RGB(1, 2, 3);

  explicit Snapshot(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    width_ = r.right;
    height_ = r.bottom;
    const Canvas canvas(width_, height_);
    const RECT all{0, 0, width_, height_};
    widgets::win32::FillSolid(canvas.Dc(), all, kUntouched);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    GdiFlush();
    pixels_.assign(canvas.Bits(), canvas.Bits() + width_ * height_);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  COLORREF At(int x, int y) const {
    const std::uint32_t p = pixels_[static_cast<size_t>(y * width_ + x)];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  int Count(COLORREF color) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += At(x, y) == color;
    return n;
  }
  // The columns holding a pixel of `color`, first and last; -1 when none.
  std::pair<int, int> Columns(COLORREF color) const {
    int first = -1, last = -1;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (At(x, y) == color) {
          if (first < 0 || x < first) first = x;
          if (x > last) last = x;
        }
    return {first, last};
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// An application on the recording platform with the real native layer. A quit request met
// while pumping is kept aside in quitCode; an error shown by any window procedure fails the
// test.
class LayerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& box : platform.messageBoxes)
      ADD_FAILURE() << "error shown: " << Narrow(box.text);
    Pump(0);
  }

  // Dispatches what is queued, waiting at most `ms` for more.
  void Pump(DWORD ms = 50) { PumpFor(ms, Dispatcher()); }
  // Pumps until `done` holds, for at most `ms`.
  bool PumpUntil(const std::function<bool()>& done, DWORD ms = 2000) {
    return test::PumpUntil(done, ms, Dispatcher());
  }
  // All five forms, with the main window shown as designed: no settings read and no language
  // chosen (the chooser would otherwise open modally here).
  void ShowMainWindowAsDesigned() {
    app.SetTitle(L"Nightfold");
    app::CreateForms(app);
    nf::Form1->OnShow = [] {};
    nf::Form1->Show();
  }
  // A form after the main one, with its windows made at once, as a test of its peers needs
  // them; the program makes them only when the form is first shown.
  template <class T>
  T& CreateWithWindows(T*& reference) {
    T& form = app.CreateForm(reference);
    layer.WindowOf(form);
    return form;
  }
  test::Dispatcher Dispatcher() {
    return [this](MSG& msg) {
      if (msg.message == WM_QUIT)
        quitCode = static_cast<int>(msg.wParam);
      else
        layer.Dispatch(msg);
    };
  }

  widgets::win32::Win32NativeLayer
      layer;  // outlives the application, as the program's entry does it
  FakePlatform platform;
  widgets::Application app{platform, &layer};
  int quitCode = -1;
};

}  // namespace nf::test
