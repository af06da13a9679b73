#include "ui/AboutWindow.h"

#include <string>

#include "ui/Links.h"
#include "ui/Look.h"
#include "ui/WindowMove.h"
#include "widgets/Application.h"

namespace nf::ui {

using namespace widgets;

std::wstring Readable(std::wstring address) {
  for (const wchar_t* scheme : {L"https://", L"http://"}) {
    const std::wstring prefix = scheme;
    if (address.rfind(prefix, 0) == 0) return address.substr(prefix.size());
  }
  return address;
}

Picture AboutPicture() {
  constexpr Color kNight = Rgb(16, 24, 64);
  constexpr Color kDusk = Rgb(72, 96, 168);
  constexpr Color kMoon = Rgb(255, 244, 200);
  constexpr Color kLinkBox = Rgb(32, 48, 104);
  constexpr Color kLinkFrame = Rgb(166, 202, 240);
  constexpr Color kLinkText = Rgb(255, 251, 219);
  const Font title{L"Comic Sans MS", 29, true, false, colors::White, true};
  const Font small{L"Arial", 12, false, false, Rgb(220, 228, 255), true};
  const Font label{L"Arial", 11, true, false, Rgb(166, 202, 240), true};
  const Font link{L"Arial", 12, false, true, kLinkText, true};
  return Picture{
      .width = 366,
      .height = 268,
      .from = kNight,
      .to = kDusk,
      .shapes = {{.bounds = {284, 12, 60, 60}, .frame = Rgb(120, 132, 190), .ellipse = true},
                 {.bounds = {290, 18, 48, 48}, .fill = kMoon, .ellipse = true},
                 {.bounds = {240, 20, 2, 2}, .fill = kMoon},
                 {.bounds = {262, 92, 2, 2}, .fill = kMoon},
                 {.bounds = {330, 120, 2, 2}, .fill = kMoon},
                 {.bounds = {220, 150, 1, 1}, .fill = colors::White},
                 {.bounds = {300, 170, 1, 1}, .fill = colors::White},
                 {.bounds = {8, 64, 185, 33}, .fill = kLinkBox, .frame = kLinkFrame},
                 {.bounds = {8, 112, 185, 33}, .fill = kLinkBox, .frame = kLinkFrame},
                 {.bounds = {8, 206, 336, 1}, .fill = kLinkFrame}},
      .texts = {{.bounds = {8, 2, 260, 42}, .text = L"Nightfold", .font = title},
                {.bounds = {10, 42, 200, 16}, .text = L"sürüm / version 1.0", .font = small},
                {.bounds = {13, 64, 178, 33}, .text = links::kAuthorMail, .font = link},
                {.bounds = {204, 64, 150, 33}, .text = L"« e-posta / mail", .font = label},
                {.bounds = {13, 112, 178, 33}, .text = Readable(links::kWebSite), .font = link},
                {.bounds = {204, 112, 150, 33}, .text = L"« web sitesi / site", .font = label},
                {.bounds = {8, 160, 336, 40},
                 .text = L"Bilgisayarınız seçtiğiniz saatte uyusun.",
                 .font = small},
                {.bounds = {8, 212, 336, 20},
                 .text = L"© Nightfold yazarları · Win32 ve C++ ile yazıldı",
                 .font = small}}};
}

TForm5::TForm5(widgets::Application& app)
    : Form(app, Args{.name = "Form5",
                     .width = 380,
                     .height = 296,
                     .color = colors::BtnFace,
                     .font = Font{kSansSerif, 11},
                     .stayOnTop = true}),
      JvOutlookSplitter2(Add<Strip>("JvOutlookSplitter2", look::SideStrip({0, 0, 380, 296}))),
      Image1(Add<Image>("Image1",
                        Image::Args{.bounds = {8, 24, 361, 263}, .picture = AboutPicture()})),
      Image3(Add<Image>(
          "Image3",
          Image::Args{
              .bounds = {16, 88, 185, 33}, .showHint = true, .handCursor = true, .link = true})),
      Image2(Add<Image>(
          "Image2",
          Image::Args{
              .bounds = {16, 136, 185, 33}, .showHint = true, .handCursor = true, .link = true})),
      Label1(Add<PaintedText>("Label1", look::VersionLabel({8, 8, 85, 14}))),
      cxButton4(Add<Button>("cxButton4", look::XButton({328, 2, 41, 16}, true))) {
  // The links come first, as they lie on the picture: mail above the web site.
  SetTabOrder({&Image3, &Image2, &cxButton4});

  // Only the picture drags the window; the strip and the margins take no part.
  Image1.OnMouseDown = [this](int) { Image1MouseDown(); };
  Image2.OnClick = [this] { Image2Click(); };
  Image3.OnClick = [this] { Image3Click(); };
  cxButton4.OnClick = [this] { cxButton4Click(); };
}

void TForm5::Image1MouseDown() { StartWindowMove(*this); }

void TForm5::Image2Click() { App().Addresses().Open(Handle(), links::kWebSite); }

void TForm5::Image3Click() {
  App().Addresses().Open(Handle(), std::wstring(L"mailto:") + links::kAuthorMail);
}

void TForm5::cxButton4Click() { Close(); }

}  // namespace nf::ui
