#pragma once

// Interface texts that behaviour compares or shows: the product name, the start button's two
// states and every message box. Exact: letter case, punctuation, Turkish letters; a message
// that exists in one language only is spelled out as it is shown. The texts of the windows and
// the tray menu are in lang/InterfaceTexts.h.
#include <string_view>

namespace nf::texts {

// The two interface languages. The values are those of the language index (the options
// window's language list); -1, no language chosen yet, has no member on purpose: each caller
// decides what a missing language means for it.
enum class Language { Turkish = 0, English = 1 };

// The windows are made with their Turkish texts and show them until a language is applied.
inline constexpr Language kDesignLanguage = Language::Turkish;

inline constexpr const wchar_t* kAppTitle = L"Nightfold";

inline constexpr const wchar_t* kStartTr = L"Başlat";
inline constexpr const wchar_t* kAbortTr = L"İptal";
inline constexpr const wchar_t* kStartEn = L"Start";
inline constexpr const wchar_t* kAbortEn = L"Abort";

inline constexpr const wchar_t* kExitQuestionTr =
    L"Programı kapatırsanız işlem iptal olacak, emin misiniz?";
inline constexpr const wchar_t* kExitCaptionTr = L"Çıkış Onay";
inline constexpr const wchar_t* kExitQuestionEn = L"Operation will be abort, are you sure?";
inline constexpr const wchar_t* kExitCaptionEn = L"Exit";

inline constexpr const wchar_t* kNotSupportedTr = L"Sisteminiz bu işlemi desteklemiyor.";
inline constexpr const wchar_t* kNotSupportedEn = L"Your system is not support this task.";

// One text in the two languages.
struct Bilingual {
  std::wstring_view turkish;
  std::wstring_view english;

  constexpr std::wstring_view In(Language language) const {
    return language == Language::Turkish ? turkish : english;
  }
};

// A message box's text and the caption above it.
struct Message {
  const wchar_t* text;
  const wchar_t* caption;
};

// One message in both languages.
struct BilingualMessage {
  Message turkish;
  Message english;

  constexpr const Message& In(Language language) const {
    return language == Language::Turkish ? turkish : english;
  }
};

// Asked by the exit command while the schedule is armed.
inline constexpr BilingualMessage kExitConfirmation{{kExitQuestionTr, kExitCaptionTr},
                                                    {kExitQuestionEn, kExitCaptionEn}};

// The warning for a task that this system cannot carry out.
inline constexpr BilingualMessage kNotSupported{{kNotSupportedTr, kAppTitle},
                                                {kNotSupportedEn, kAppTitle}};

// Questions asked by the tray menu's commands before they act.
inline constexpr BilingualMessage kShutdownConfirmation{
    {L"Bilgisayarı kapatmak istediğinize emin misiniz?", kAppTitle},
    {L"Windows will Shutdown, are you sure?", kAppTitle}};
inline constexpr BilingualMessage kRestartConfirmation{
    {L"Yeniden Başlatmak istediğinize emin misiniz?", kAppTitle},
    {L"Windows will Restart, are you sure?", kAppTitle}};
inline constexpr BilingualMessage kLogOffConfirmation{
    {L"Oturumu kapatmak istediğinize emin misiniz?", kAppTitle},
    {L"Windows will logging off, are you sure?", kAppTitle}};
// Stand-by on Windows 9x; the Turkish box is the only confirmation not titled with the product.
inline constexpr BilingualMessage kStandbyConfirmation9x{
    {L"Sabit diskler kapatılacak emin misiniz?", L"Sistem Bekleme Konumu"},
    {L"Windows will standby, are you sure?", kAppTitle}};

// The language chooser's answer to OK without a choice; it speaks both languages at once.
inline constexpr Message kChooseLanguagePrompt{L"Lütfen dil seçiniz. / Please select a language.",
                                               kAppTitle};

}  // namespace nf::texts
