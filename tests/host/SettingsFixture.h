#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "fake/FakeProfile.h"

// The program over a settings file beside its exe, C:\Tools\Nightfold.ini unless a test moves
// the exe, with the options window's controls set and read as the user would.
namespace nf::test {

inline const std::wstring kIni = L"C:\\Tools\\Nightfold.ini";
inline const std::string kNoteKey = "Hat\xFDrlatma_notu";

class SettingsFixture : public AppFixture {
 protected:
  void WriteIni(const std::string& content) { platform.files[kIni] = content; }
  std::string Ini() const {
    const auto it = platform.files.find(kIni);
    return it == platform.files.end() ? std::string("<no file>") : it->second;
  }
  std::vector<std::string> Writes() const {
    return platform.CallsStartingWith("WritePrivateProfileStringA");
  }
  // The profile functions write into the copy that then replaces the file.
  std::string Line(const std::string& key, const std::string& value,
                   const std::string& file = "C:\\Tools\\Nightfold-save-2683072a.tmp") const {
    return "WritePrivateProfileStringA(Ayarlar, " + profile::Printable(key) + ", " +
           profile::Printable(value) + ", " + file + ")";
  }
  // Files left beside the settings file.
  std::vector<std::wstring> Leftovers() const {
    std::vector<std::wstring> left;
    for (const auto& [name, bytes] : platform.files)
      if (name.ends_with(L".tmp")) left.push_back(name);
    return left;
  }
  void SetControls(int language, const std::wstring& sound, const std::wstring& note, bool repeat) {
    Form2->cxComboBox1.SetItemIndex(language);
    Form2->cxTextEdit1.SetText(sound);
    Form2->cxMemo1.SetText(note);
    Form2->loop.SetChecked(repeat);
  }
  // A later start of the program over the same files.
  void Restart() {
    Destroy();
    Build();
    ShowMain();
  }
};

// A text as an editor saves it: UTF-16 with its byte-order mark, in either byte order; UTF-8.
enum class Order { kLittleEndian, kBigEndian };
inline std::string Utf16(const std::wstring& text, Order order) {
  const bool big = order == Order::kBigEndian;
  std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
  for (wchar_t c : text) {
    const auto unit = static_cast<std::uint32_t>(c);
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>((unit >> 8) & 0xFF);
    out += big ? high : low;
    out += big ? low : high;
  }
  return out;
}
inline std::string Utf16Le(const std::wstring& text) { return Utf16(text, Order::kLittleEndian); }
inline std::string Utf8(const std::wstring& text) { return Narrow(text); }

}  // namespace nf::test
