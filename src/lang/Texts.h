#pragma once

// Interface texts that behaviour compares or shows. Exact: letter case, Turkish letters.
namespace nf::texts {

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

}  // namespace nf::texts
