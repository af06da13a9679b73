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
struct TaskNameRow {
  ScheduledTask task;
  Bilingual name;
};
inline constexpr TaskNameRow kTaskNames[] = {
    {ScheduledTask::ShutDown, {L"bilgisayarı kapatma", L"shut down"}},
    {ScheduledTask::Restart, {L"yeniden başlatma", L"restart"}},
    {ScheduledTask::StandBy, {L"askıya alma", L"stand by"}},
    {ScheduledTask::Hibernate, {L"hazırda bekletme", L"hibernate"}},
    {ScheduledTask::Lock, {L"oturumu kilitleme", L"lock the session"}},
    {ScheduledTask::LogOff, {L"oturumu kapatma", L"log off"}},
    {ScheduledTask::Reminder, {L"hatırlatma", L"reminder"}},
};

// A row that runs nothing names only the time.
inline std::wstring KeepAwakeReason(Language language, std::optional<ScheduledTask> task,
                                    const std::wstring& time) {
  const std::wstring at = language == Language::Turkish ? L"saat " + time : L"at " + time;
  if (task) {
    for (const TaskNameRow& row : kTaskNames) {
      if (row.task != *task) continue;
      return std::wstring(kAppTitle) + L": " + std::wstring(row.name.In(language)) +
             (language == Language::Turkish ? L", " : L" ") + at;
    }
  }
  return std::wstring(kAppTitle) + L": " + at;
}

}  // namespace nf::texts
