#pragma once

// The notice a minute before a task that ends or suspends the session: the balloon's title
// and one text per task in each language, around the time of the task as the user's regional
// settings write it. Exact: letter case, punctuation, Turkish letters.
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

constexpr NoticeWords NoticeWordsFor(Language language, ForcedAction action) {
  // The Turkish sentences put the time after "saat" and before "olduğunda", which reads the
  // same whatever the time, where a case ending on the number would change with its last
  // syllable.
  if (language == Language::Turkish) {
    switch (action) {
      case ForcedAction::ShutDown:
        return {L"Nightfold bu bilgisayarı saat ", L" olduğunda kapatacak."};
      case ForcedAction::Restart:
        return {L"Nightfold bu bilgisayarı saat ", L" olduğunda yeniden başlatacak."};
      case ForcedAction::StandBy:
        return {L"Nightfold bu bilgisayarı saat ", L" olduğunda askıya alacak."};
      case ForcedAction::Hibernate:
        return {L"Nightfold bu bilgisayarı saat ", L" olduğunda hazırda bekletecek."};
      case ForcedAction::LogOff:
        return {L"Nightfold saat ", L" olduğunda oturumunuzu kapatacak."};
    }
  }
  switch (action) {
    case ForcedAction::ShutDown:
      return {L"Nightfold will shut down this computer at ", L"."};
    case ForcedAction::Restart:
      return {L"Nightfold will restart this computer at ", L"."};
    case ForcedAction::StandBy:
      return {L"Nightfold will put this computer on standby at ", L"."};
    case ForcedAction::Hibernate:
      return {L"Nightfold will hibernate this computer at ", L"."};
    case ForcedAction::LogOff:
      return {L"Nightfold will log you off at ", L"."};
  }
  return {L"", L""};
}

inline constexpr const wchar_t* kNoticeClickTr =
    L" Nightfold'u açıp iptal etmek için buraya tıklayın.";
inline constexpr const wchar_t* kNoticeClickEn = L" Click here to open Nightfold and cancel.";

inline std::wstring ForcedActionNotice(Language language, ForcedAction action,
                                       const std::wstring& time) {
  const NoticeWords words = NoticeWordsFor(language, action);
  return words.beforeTime + time + words.afterTime +
         (language == Language::Turkish ? kNoticeClickTr : kNoticeClickEn);
}

}  // namespace nf::texts
