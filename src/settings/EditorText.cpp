#include "settings/EditorText.h"

#include <string_view>

#include "platform/Utf16.h"

namespace nf::settings {

namespace {

// ANSI bytes as our own reading of an ANSI file sees them: each the character of its number.
std::wstring AsLatin1(std::string_view bytes) { return text::Decode(bytes, text::Encoding::kAnsi); }

// The names under which a key is found in a file of this encoding; `latin1` is its ANSI name
// as AsLatin1 gives it. The first is the one a new key gets.
std::vector<std::wstring_view> NamesOf(const Key& key, const std::wstring& latin1, bool ansi) {
  if (ansi) return {latin1};
  return {key.unicodeName, latin1};
}

}  // namespace

Values ReadText(Platform& platform, std::uint32_t codePage, const std::string& bytes,
                text::Encoding encoding) {
  const std::wstring file = text::Decode(bytes, encoding);
  const bool ansi = encoding == text::Encoding::kAnsi;
  Values values;
  for (const Key& key : kKeys) {
    const std::wstring latin1 = AsLatin1(key.ansiName);
    const std::wstring stored =
        text::Lookup(file, kSectionText, NamesOf(key, latin1, ansi)).value_or(L"");
    SetField(values, key, ParseInteger(ToUtf8(stored)), [&] {
      // ANSI: the characters are the file's bytes, read as the profile functions' value would be.
      if (ansi) return DecodeValue(platform, codePage, text::Encode(stored, encoding));
      return DecodeUnicodeValue(stored);
    });
  }
  return values;
}

std::string StoreAnsiText(const std::string& bytes, const std::vector<Entry>& entries) {
  std::wstring file = AsLatin1(bytes);
  for (const Entry& entry : entries) {
    if (entry.leftOut) continue;
    const std::wstring latin1 = AsLatin1(entry.key->ansiName);
    file = text::Store(file, kSectionText, {latin1}, latin1, AsLatin1(entry.value));
  }
  return text::Encode(file, text::Encoding::kAnsi);
}

std::string StoreUnicodeText(const std::string& bytes, text::Encoding encoding,
                             const Values& values) {
  std::wstring file = text::Decode(bytes, encoding);
  for (const Key& key : kKeys) {
    if (LeftOut(key, values)) continue;
    const std::wstring latin1 = AsLatin1(key.ansiName);
    const std::vector<std::wstring_view> names = NamesOf(key, latin1, false);
    file = text::Store(file, kSectionText, names, names.front(), StoredUnicodeValue(key, values));
  }
  return text::Encode(file, encoding);
}

}  // namespace nf::settings
