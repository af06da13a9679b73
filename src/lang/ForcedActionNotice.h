#pragma once

// The notice a minute before a task that ends or suspends the session: its window's header and
// one text per task in each language, around the time of the task as the user's regional
// settings write it; the seconds left, the cancel button and the window's name for readers.
// Exact: letter case, punctuation, Turkish letters.
#include <string>

#include "lang/Texts.h"

namespace nf::texts {

// What the alarm is about to do; lock and the reminder lose nothing and give no notice.
enum class ForcedAction { ShutDown, Restart, StandBy, Hibernate, LogOff };

inline constexpr const wchar_t* kNoticeTitle = kAppTitle;

// The notice's sentence about the task splits at the time; the invitation to click follows.
struct NoticeWords {
  const wchar_t* beforeTime;
  const wchar_t* afterTime;
};

// One task's sentence in both languages.
struct NoticeRow {
  ForcedAction action;
  NoticeWords turkish;
  NoticeWords english;

  constexpr const NoticeWords& In(Language language) const {
    return language == Language::Turkish ? turkish : english;
  }
};

// The Turkish sentences put the time after "saat" and before "olduğunda", which reads the same
// whatever the time, where a case ending on the number would change with its last syllable.
inline constexpr NoticeRow kNoticeRows[] = {
    {ForcedAction::ShutDown,
     {L"Nightfold bu bilgisayarı saat ", L" olduğunda kapatacak."},
     {L"Nightfold will shut down this computer at ", L"."}},
    {ForcedAction::Restart,
     {L"Nightfold bu bilgisayarı saat ", L" olduğunda yeniden başlatacak."},
     {L"Nightfold will restart this computer at ", L"."}},
    {ForcedAction::StandBy,
     {L"Nightfold bu bilgisayarı saat ", L" olduğunda askıya alacak."},
     {L"Nightfold will put this computer on standby at ", L"."}},
    {ForcedAction::Hibernate,
     {L"Nightfold bu bilgisayarı saat ", L" olduğunda hazırda bekletecek."},
     {L"Nightfold will hibernate this computer at ", L"."}},
    {ForcedAction::LogOff,
     {L"Nightfold saat ", L" olduğunda oturumunuzu kapatacak."},
     {L"Nightfold will log you off at ", L"."}},
};

inline constexpr Bilingual kNoticeClick{L" Nightfold'u açıp iptal etmek için buraya tıklayın.",
                                        L" Click here to open Nightfold and cancel."};

// The seconds left until the task, around the number.
inline constexpr NoticeWords kSecondsLeftTr{L"Kalan süre: ", L" saniye"};
inline constexpr NoticeWords kSecondsLeftEn{L"Seconds left: ", L""};

inline constexpr Bilingual kNoticeCancel{L"İptal", L"Cancel"};
// What a screen reader announces first when the notice appears.
inline constexpr Bilingual kNoticeWindowName{L"Nightfold uyarısı", L"Nightfold warning"};

inline std::wstring SecondsLeftText(Language language, int seconds) {
  const NoticeWords& words = language == Language::Turkish ? kSecondsLeftTr : kSecondsLeftEn;
  return words.beforeTime + std::to_wstring(seconds) + words.afterTime;
}

inline std::wstring ForcedActionNotice(Language language, ForcedAction action,
                                       const std::wstring& time) {
  for (const NoticeRow& row : kNoticeRows) {
    if (row.action != action) continue;
    const NoticeWords& words = row.In(language);
    return words.beforeTime + time + words.afterTime + std::wstring(kNoticeClick.In(language));
  }
  return std::wstring();
}

}  // namespace nf::texts
