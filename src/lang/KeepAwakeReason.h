#pragma once

// Why the machine is kept awake while the schedule is armed, as Windows lists it to the user
// (`powercfg /requests`): the program, the task and its time as the user's regional settings
// write it. Exact: letter case, punctuation, Turkish letters.
#include <optional>
#include <string>

#include "lang/Texts.h"

namespace nf::texts {

// Every task the schedule can run.
enum class ScheduledTask { ShutDown, Restart, StandBy, Hibernate, Lock, LogOff, Reminder };

// The Turkish names are verbal nouns before the time ("kapatma, saat 23:30"), which need no
// case ending that would change with the number's last syllable.
constexpr const wchar_t* TaskName(Language language, ScheduledTask task) {
  const bool turkish = language == Language::Turkish;
  switch (task) {
    case ScheduledTask::ShutDown:
      return turkish ? L"bilgisayarı kapatma" : L"shut down";
    case ScheduledTask::Restart:
      return turkish ? L"yeniden başlatma" : L"restart";
    case ScheduledTask::StandBy:
      return turkish ? L"askıya alma" : L"stand by";
    case ScheduledTask::Hibernate:
      return turkish ? L"hazırda bekletme" : L"hibernate";
    case ScheduledTask::Lock:
      return turkish ? L"oturumu kilitleme" : L"lock the session";
    case ScheduledTask::LogOff:
      return turkish ? L"oturumu kapatma" : L"log off";
    case ScheduledTask::Reminder:
      return turkish ? L"hatırlatma" : L"reminder";
  }
  return L"";
}

// A row that runs nothing names only the time.
inline std::wstring KeepAwakeReason(Language language, std::optional<ScheduledTask> task,
                                    const std::wstring& time) {
  const std::wstring at = language == Language::Turkish ? L"saat " + time : L"at " + time;
  if (!task) return std::wstring(kAppTitle) + L": " + at;
  return std::wstring(kAppTitle) + L": " + TaskName(language, *task) +
         (language == Language::Turkish ? L", " : L" ") + at;
}

}  // namespace nf::texts
