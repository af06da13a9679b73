#pragma once

// The texts of the five windows and the tray menu: for each control and property the text it is
// created with and the texts the Turkish and English procedures put on it. Exact: letter case,
// punctuation, Turkish letters and leading blanks are part of every text.
//
// Each window has one struct whose fields are named after the control and the property, so a
// language procedure reads, say, kMainWindow.cxButton5Hint.In(language). Every field also knows
// its control's name and property, and Rows() lists all of a window's fields, for code that
// would rather loop.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lang/Texts.h"

namespace nf::texts {

// A text that may be absent. In the design column absent means that the control is created
// without it; in a language column it means that the procedure leaves the property as it is.
using Text = std::optional<std::wstring_view>;
inline constexpr Text kNotSet = std::nullopt;

enum class Property {
  Caption,
  ArmedCaption,  // the start button's caption while the schedule is armed
  Hint,
  HintPrefix,  // a link hint: the text goes before the link's address, see LinkHint
};

struct TextRow {
  std::string_view control;
  Property property;
  Text design;
  Text turkish;
  Text english;

  constexpr Text In(Language language) const {
    return language == Language::Turkish ? turkish : english;
  }
};

// Texts that several windows share.
inline constexpr const wchar_t* kVersionLabel = L"Nightfold v1.0";
inline constexpr const wchar_t* kCloseButton = L"x";

// Main window, Form1.
struct MainWindowTexts {
  TextRow JvNavPanelHeader4Caption;  // title header
  TextRow JvNavPanelHeader1Caption;  // over the clock
  TextRow JvNavPanelHeader2Caption;  // over the time field
  TextRow cxTimeEdit1Hint;
  TextRow JvNavPanelHeader3Caption;  // over the task list
  TextRow cxComboBox1Hint;           // task list; its rows come from TaskRows
  TextRow cxButton1Caption;          // start button, schedule disarmed
  TextRow cxButton1ArmedCaption;
  TextRow cxButton1Hint;
  TextRow cxButton5Caption;  // options button
  TextRow cxButton5Hint;
  TextRow cxButton3Caption;  // minimise to tray
  TextRow cxButton3Hint;
  TextRow cxButton4Caption;  // exit
  TextRow cxButton4Hint;
  TextRow JvTransparentButton1Caption;  // donation
  TextRow JvTransparentButton1Hint;

  constexpr auto Rows() const {
    return std::array{&JvNavPanelHeader4Caption,
                      &JvNavPanelHeader1Caption,
                      &JvNavPanelHeader2Caption,
                      &cxTimeEdit1Hint,
                      &JvNavPanelHeader3Caption,
                      &cxComboBox1Hint,
                      &cxButton1Caption,
                      &cxButton1ArmedCaption,
                      &cxButton1Hint,
                      &cxButton5Caption,
                      &cxButton5Hint,
                      &cxButton3Caption,
                      &cxButton3Hint,
                      &cxButton4Caption,
                      &cxButton4Hint,
                      &JvTransparentButton1Caption,
                      &JvTransparentButton1Hint};
  }
};

namespace detail {
inline constexpr const wchar_t* kDonate = L"If you like Nightfold please DONATE with PayPal";
}  // namespace detail

inline constexpr MainWindowTexts kMainWindow{
    .JvNavPanelHeader4Caption = {"JvNavPanelHeader4", Property::Caption, kAppTitle, kNotSet,
                                 kNotSet},
    .JvNavPanelHeader1Caption = {"JvNavPanelHeader1", Property::Caption, L"Sistem Saati",
                                 L"Sistem Saati", L"System Time"},
    .JvNavPanelHeader2Caption = {"JvNavPanelHeader2", Property::Caption, L"İşlem Saati",
                                 L"İşlem Saati", L"Schedule Time"},
    .cxTimeEdit1Hint = {"cxTimeEdit1", Property::Hint, kNotSet,
                        L"Seçili işlem için zamanı ayarlayın", L"Set the time for selected task"},
    .JvNavPanelHeader3Caption = {"JvNavPanelHeader3", Property::Caption, L"İşlem Türü",
                                 L"İşlem Türü", L"Operation Type"},
    .cxComboBox1Hint = {"cxComboBox1", Property::Hint, kNotSet, L"İstediğiniz işlemi seçiniz",
                        L"Select a task in the list"},
    .cxButton1Caption = {"cxButton1", Property::Caption, kStartTr, kStartTr, kStartEn},
    .cxButton1ArmedCaption = {"cxButton1", Property::ArmedCaption, kNotSet, kAbortTr, kAbortEn},
    .cxButton1Hint = {"cxButton1", Property::Hint, L"Başlatır olayı", L"Sayacı başlat",
                      L"Start counter for selected task"},
    .cxButton5Caption = {"cxButton5", Property::Caption, L"Seçenekler", L"Seçenekler", L"Options"},
    // Our own Turkish wording, so that a Turkish user never sees the English hint.
    .cxButton5Hint = {"cxButton5", Property::Hint, kNotSet, L"Nightfold ayarlarını yapılandır",
                      L"Configure Nightfold settings"},
    .cxButton3Caption = {"cxButton3", Property::Caption, L"-", kNotSet, kNotSet},
    .cxButton3Hint = {"cxButton3", Property::Hint, kNotSet, L"Tepsiye küçült", L"Minimize to tray"},
    .cxButton4Caption = {"cxButton4", Property::Caption, kCloseButton, kNotSet, kNotSet},
    .cxButton4Hint = {"cxButton4", Property::Hint, kNotSet, L"Çıkış", L"Exit"},
    .JvTransparentButton1Caption = {"JvTransparentButton1", Property::Caption, detail::kDonate,
                                    L"Bağışta bulunmak ister misiniz?", detail::kDonate},
    .JvTransparentButton1Hint = {"JvTransparentButton1", Property::Hint, kNotSet,
                                 L"Lütfen bağışta bulunun",
                                 L"Please donate for future of Nightfold"},
};

// Tray menu, PopupMenu1 of the main window; all captions. lemler1 and its items serve the NT
// family, lemler2 and its items Windows 9x.
struct TrayMenuTexts {
  TextRow Nightfold1;
  TextRow lemler1;
  TextRow BilgisayarKapat1;
  TextRow YenidenBalat1;
  TextRow AskyaAl2;
  TextRow HazrdaBeklet1;
  TextRow OturumuKapat1;
  TextRow OturumuKitle1;
  TextRow lemler2;
  TextRow BilgisayarKapat2;
  TextRow YenidenBalat2;
  TextRow AskyaAl1;
  TextRow OturumuKapat2;
  TextRow Seenekler1;
  TextRow Hakknda1;
  TextRow Kapat1;
  TextRow separator;  // N1 to N6 alike

  constexpr auto Rows() const {
    return std::array{&Nightfold1,    &lemler1,          &BilgisayarKapat1, &YenidenBalat1,
                      &AskyaAl2,      &HazrdaBeklet1,    &OturumuKapat1,    &OturumuKitle1,
                      &lemler2,       &BilgisayarKapat2, &YenidenBalat2,    &AskyaAl1,
                      &OturumuKapat2, &Seenekler1,       &Hakknda1,         &Kapat1,
                      &separator};
  }
};

inline constexpr TrayMenuTexts kTrayMenu{
    .Nightfold1 = {"Nightfold1", Property::Caption, kAppTitle, kNotSet, kNotSet},
    .lemler1 = {"lemler1", Property::Caption, L"İşlemler", L"İşlemler", L"Start Task"},
    .BilgisayarKapat1 = {"BilgisayarKapat1", Property::Caption, L"Bilgisayarı Kapat",
                         L"Bilgisayarı Kapat", L"Shutdown PC"},
    .YenidenBalat1 = {"YenidenBalat1", Property::Caption, L"Yeniden Başlat", L"Yeniden Başlat",
                      L"Restart PC"},
    .AskyaAl2 = {"AskyaAl2", Property::Caption, L"Askıya Al", L"Askıya Al", L"Standby"},
    .HazrdaBeklet1 = {"HazrdaBeklet1", Property::Caption, L"Hazırda Beklet", L"Hazırda Beklet",
                      L"Hibernate"},
    .OturumuKapat1 = {"OturumuKapat1", Property::Caption, L"Oturumu Kapat", L"Oturumu Kapat",
                      L"LogOff"},
    .OturumuKitle1 = {"OturumuKitle1", Property::Caption, L"Oturumu Kitle", L"Oturumu Kitle",
                      L"Lock"},
    .lemler2 = {"lemler2", Property::Caption, L"İşlemler", L"İşlemler", L"Start Task"},
    .BilgisayarKapat2 = {"BilgisayarKapat2", Property::Caption, L"Bilgisayarı Kapat",
                         L"Bilgisayarı Kapat", L"Shutdown PC"},
    .YenidenBalat2 = {"YenidenBalat2", Property::Caption, L"Yeniden Başlat", L"Yeniden Başlat",
                      L"Restart PC"},
    .AskyaAl1 = {"AskyaAl1", Property::Caption, L"Askıya Al", L"Askıya Al", L"Standby"},
    .OturumuKapat2 = {"OturumuKapat2", Property::Caption, L"Oturumu Kapat", L"Oturumu Kapat",
                      L"LogOff"},
    .Seenekler1 = {"Seenekler1", Property::Caption, L"Seçenekler", L"Seçenekler", L"Options"},
    .Hakknda1 = {"Hakknda1", Property::Caption, L"Hakkında", L"Hakkında", L"About"},
    .Kapat1 = {"Kapat1", Property::Caption, L"Çıkış", L"Çıkış", L"Exit"},
    .separator = {"N1", Property::Caption, L"-", kNotSet, kNotSet},
};

// Options window, Form2.
struct OptionsWindowTexts {
  TextRow Label1Caption;  // version label
  TextRow JvNavPanelHeader1Caption;
  TextRow cxButton4Caption;  // close
  TextRow cxLabel1Caption;   // over the language list
  TextRow cxComboBox1Hint;   // language list; its entries are kLanguageNames
  TextRow cxLabel2Caption;   // over the reminder note
  TextRow cxMemo1Hint;
  TextRow cxLabel3Caption;  // over the sound file
  TextRow cxTextEdit1Hint;
  TextRow cxButton1Caption;  // clears the sound file
  TextRow cxButton1Hint;
  TextRow cxButton2Caption;  // browse
  TextRow loopCaption;
  TextRow loopHint;
  TextRow cxButton3Caption;          // OK
  TextRow JvNavPanelButton2Caption;  // about
  TextRow JvNavPanelButton2Hint;

  constexpr auto Rows() const {
    return std::array{&Label1Caption,        &JvNavPanelHeader1Caption,
                      &cxButton4Caption,     &cxLabel1Caption,
                      &cxComboBox1Hint,      &cxLabel2Caption,
                      &cxMemo1Hint,          &cxLabel3Caption,
                      &cxTextEdit1Hint,      &cxButton1Caption,
                      &cxButton1Hint,        &cxButton2Caption,
                      &loopCaption,          &loopHint,
                      &cxButton3Caption,     &JvNavPanelButton2Caption,
                      &JvNavPanelButton2Hint};
  }
};

// The options window's language list, in the order of the language index. No language
// procedure changes them.
inline constexpr std::array<std::wstring_view, 2> kLanguageNames{L"Türkçe", L"English"};

// The browse button's file dialog lists WAV and MIDI files, with the same words in either
// language.
inline constexpr const wchar_t* kSoundFileFilter = L"Wav Dosyaları|*.wav|Midi Dosyaları|*.mid";

namespace detail {
// The leading blanks push the word towards the middle of the about button, which draws its
// caption left-aligned: 19 before ABOUT, 17 before the longer HAKKINDA.
inline constexpr const wchar_t* kAboutButtonEn = L"                   ABOUT";
inline constexpr const wchar_t* kAboutButtonTr = L"                 HAKKINDA";
}  // namespace detail

inline constexpr OptionsWindowTexts kOptionsWindow{
    .Label1Caption = {"Label1", Property::Caption, kVersionLabel, kNotSet, kNotSet},
    .JvNavPanelHeader1Caption = {"JvNavPanelHeader1", Property::Caption, L"Seçenekler",
                                 L"Seçenekler", L"Options"},
    .cxButton4Caption = {"cxButton4", Property::Caption, kCloseButton, kNotSet, kNotSet},
    .cxLabel1Caption = {"cxLabel1", Property::Caption, L"Program dili", L"Program Dili",
                        L"Language"},
    .cxComboBox1Hint = {"cxComboBox1", Property::Hint, kNotSet, L"Dil seçiniz",
                        L"Select your language"},
    .cxLabel2Caption = {"cxLabel2", Property::Caption, L"Hatırlatma Notu", L"Hatırlatıcı Not",
                        L"Reminder Note"},
    .cxMemo1Hint = {"cxMemo1", Property::Hint, kNotSet, L"Hatırlatıcı not",
                    L"Write something for remember"},
    .cxLabel3Caption = {"cxLabel3", Property::Caption, L"Alarm Sesi", L"Alarm Sesi",
                        L"Alarm Sound"},
    .cxTextEdit1Hint = {"cxTextEdit1", Property::Hint, kNotSet, kNotSet, kNotSet},
    .cxButton1Caption = {"cxButton1", Property::Caption, L"Sil", L"Sil", L"Del"},
    .cxButton1Hint = {"cxButton1", Property::Hint, kNotSet, L"Sesi iptal et",
                      L"Cancel selected sound"},
    .cxButton2Caption = {"cxButton2", Property::Caption, L"Gözat", L"Gözat", L"Browse"},
    .loopCaption = {"loop", Property::Caption, L"Tekrarla", L"Tekrarla", L"Repeat"},
    .loopHint = {"loop", Property::Hint, kNotSet, L"Sürekli çal", L"Repeat the sound"},
    .cxButton3Caption = {"cxButton3", Property::Caption, L"Tamam", L"Tamam", L"OK"},
    .JvNavPanelButton2Caption = {"JvNavPanelButton2", Property::Caption, detail::kAboutButtonEn,
                                 detail::kAboutButtonTr, detail::kAboutButtonEn},
    // Our own Turkish wording, so that a Turkish user never sees the English hint.
    .JvNavPanelButton2Hint = {"JvNavPanelButton2", Property::Hint, kNotSet, L"Hakkımda",
                              L"About Me"},
};

// Reminder window, Form3.
struct ReminderWindowTexts {
  TextRow Label1Caption;  // version label
  TextRow JvNavPanelHeader1Caption;
  TextRow cxButton2Caption;  // OK
  TextRow cxButton4Caption;  // close

  constexpr auto Rows() const {
    return std::array{&Label1Caption, &JvNavPanelHeader1Caption, &cxButton2Caption,
                      &cxButton4Caption};
  }
};

inline constexpr ReminderWindowTexts kReminderWindow{
    .Label1Caption = {"Label1", Property::Caption, kVersionLabel, kNotSet, kNotSet},
    // The design text lacks an ı; only the Turkish procedure spells it out.
    .JvNavPanelHeader1Caption = {"JvNavPanelHeader1", Property::Caption, L"Hatırlatcı",
                                 L"Hatırlatıcı", L"Reminder Message"},
    .cxButton2Caption = {"cxButton2", Property::Caption, L"Tamam", L"Tamam", L"OK"},
    .cxButton4Caption = {"cxButton4", Property::Caption, kCloseButton, kNotSet, kNotSet},
};

// Language chooser, Form4. It speaks both languages at once and no procedure changes it, so
// each text is a design text with nothing set for either language.
struct ChooserWindowTexts {
  TextRow Label1Caption;  // version label
  TextRow JvNavPanelHeader1Caption;
  TextRow s1Caption;         // Turkish
  TextRow s2Caption;         // English
  TextRow cxButton3Caption;  // OK
  TextRow cxButton4Caption;  // close

  constexpr auto Rows() const {
    return std::array{&Label1Caption, &JvNavPanelHeader1Caption, &s1Caption,
                      &s2Caption,     &cxButton3Caption,         &cxButton4Caption};
  }
};

inline constexpr ChooserWindowTexts kChooserWindow{
    .Label1Caption = {"Label1", Property::Caption, kVersionLabel, kNotSet, kNotSet},
    // Two blanks on each side of the slash.
    .JvNavPanelHeader1Caption = {"JvNavPanelHeader1", Property::Caption,
                                 L"Dil Seçiniz  /  Choose Your Language", kNotSet, kNotSet},
    .s1Caption = {"s1", Property::Caption, L"TÜRKÇE", kNotSet, kNotSet},
    .s2Caption = {"s2", Property::Caption, L"ENGLISH", kNotSet, kNotSet},
    .cxButton3Caption = {"cxButton3", Property::Caption, L"Tamam / OK", kNotSet, kNotSet},
    .cxButton4Caption = {"cxButton4", Property::Caption, kCloseButton, kNotSet, kNotSet},
};

// About window, Form5. The link hints are a fixed text followed by the link's address.
struct AboutWindowTexts {
  TextRow Label1Caption;  // version label
  TextRow Image2Hint;     // web site link
  TextRow Image3Hint;     // mail link
  TextRow cxButton4Caption;

  constexpr auto Rows() const {
    return std::array{&Label1Caption, &Image2Hint, &Image3Hint, &cxButton4Caption};
  }
};

inline constexpr AboutWindowTexts kAboutWindow{
    .Label1Caption = {"Label1", Property::Caption, kVersionLabel, kNotSet, kNotSet},
    .Image2Hint = {"Image2", Property::HintPrefix, kNotSet, L"Sayfayı aç : ", L"Open URL : "},
    .Image3Hint = {"Image3", Property::HintPrefix, kNotSet, L"Mail yolla : ", L"Mail to : "},
    .cxButton4Caption = {"cxButton4", Property::Caption, kCloseButton, kNotSet, kNotSet},
};

// A link's hint: the fixed text of a HintPrefix row followed by the address the link opens.
inline std::wstring LinkHint(std::wstring_view prefix, std::wstring_view address) {
  std::wstring hint(prefix);
  hint += address;
  return hint;
}

// The task list's rows. Their index is the task, so the order matters as much as the words.
inline constexpr std::array<std::wstring_view, 7> kTaskRowsNtTr{
    L"Bilgisayarı Kapat", L"Yeniden Başlat", L"Askıya Al",  L"Hazırda Beklet",
    L"Oturumu Kitle",     L"Oturumu kapat",  L"Hatırlatıcı"};
inline constexpr std::array<std::wstring_view, 7> kTaskRowsNtEn{
    L"Shutdown Computer", L"Restart Computer", L"Standby", L"Hibernate", L"Lock",
    L"Log OFF",           L"Reminder"};

namespace detail {
// Windows 9x has neither hibernation nor a session lock; its rows are the NT rows without them.
template <std::size_t N>
constexpr std::array<std::wstring_view, 5> NtRowsOn9x(const std::array<std::wstring_view, N>& nt) {
  return {nt[0], nt[1], nt[2], nt[5], nt[6]};
}
}  // namespace detail

inline constexpr std::array<std::wstring_view, 5> kTaskRows9xTr = detail::NtRowsOn9x(kTaskRowsNtTr);
inline constexpr std::array<std::wstring_view, 5> kTaskRows9xEn = detail::NtRowsOn9x(kTaskRowsNtEn);

// The rows the task list is created with, on either family, until a language is applied. Two
// differ from the Turkish NT rows: "Oturumu Kilitle" and "Oturumu Kapat".
inline constexpr std::array<std::wstring_view, 7> kTaskRowsDesign{
    kTaskRowsNtTr[0],   kTaskRowsNtTr[1], kTaskRowsNtTr[2], kTaskRowsNtTr[3],
    L"Oturumu Kilitle", L"Oturumu Kapat", kTaskRowsNtTr[6]};

constexpr std::span<const std::wstring_view> TaskRows(bool isNT, Language language) {
  if (isNT) return language == Language::Turkish ? kTaskRowsNtTr : kTaskRowsNtEn;
  return language == Language::Turkish ? kTaskRows9xTr : kTaskRows9xEn;
}

namespace detail {
// A window's rows must each name a control, and no control may have two texts for one
// property; this also catches a field left out of its struct's initialiser or of Rows().
template <typename Texts>
constexpr bool RowsComplete(const Texts& texts) {
  const auto rows = texts.Rows();
  if (rows.size() * sizeof(TextRow) != sizeof(Texts)) return false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]->control.empty()) return false;
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[i] == rows[j]) return false;
      if (rows[i]->control == rows[j]->control && rows[i]->property == rows[j]->property) {
        return false;
      }
    }
  }
  return true;
}
}  // namespace detail

static_assert(detail::RowsComplete(kMainWindow));
static_assert(detail::RowsComplete(kTrayMenu));
static_assert(detail::RowsComplete(kOptionsWindow));
static_assert(detail::RowsComplete(kReminderWindow));
static_assert(detail::RowsComplete(kChooserWindow));
static_assert(detail::RowsComplete(kAboutWindow));

}  // namespace nf::texts
