#pragma once

#include <optional>
#include <string>
#include <utility>

#include "lang/ForcedActionNotice.h"
#include "lang/KeepAwakeReason.h"
#include "power/KeepAwake.h"
#include "schedule/AlarmClock.h"
#include "widgets/Button.h"
#include "widgets/ComboBox.h"
#include "widgets/Form.h"
#include "widgets/Menu.h"
#include "widgets/PaintedControls.h"
#include "widgets/TimeEdit.h"
#include "widgets/TrayIcon.h"

namespace nf::ui {

// The main window: the clock, the time field, the task list and the start button, and the
// routines that arm, disarm and end the program.
class TForm1 : public widgets::Form {
 public:
  explicit TForm1(widgets::Application& app);

  // Frame strips and header bars, in painting order.
  widgets::Strip& JvOutlookSplitter3;  // top
  widgets::HeaderBar& JvNavPanelHeader4;
  widgets::Button& cxButton3;          // "-": hides the program to the notification area
  widgets::Button& cxButton4;          // "x": the exit command
  widgets::Strip& JvOutlookSplitter1;  // left
  widgets::Strip& JvOutlookSplitter5;  // right
  widgets::HeaderBar& JvNavPanelHeader1;
  schedule::AlarmClock& JvClock1;
  widgets::HeaderBar& JvNavPanelHeader2;
  widgets::TimeEdit& cxTimeEdit1;
  widgets::HeaderBar& JvNavPanelHeader3;
  widgets::ComboBox& cxComboBox1;         // the task list
  widgets::Button& cxButton1;             // start: arms and disarms
  widgets::Button& cxButton5;             // opens the options window
  widgets::Button& JvTransparentButton1;  // opens the donation page
  widgets::Strip& JvOutlookSplitter4;     // bottom

  // The tray icon's menu, items in their order. Both "İşlemler" submenus show until a language
  // is applied, which keeps only the one of the running family.
  widgets::PopupMenu PopupMenu1{"PopupMenu1"};
  widgets::MenuItem& Nightfold1;
  widgets::MenuItem& N3;
  widgets::MenuItem& lemler2;  // Windows 9x commands
  widgets::MenuItem& BilgisayarKapat2;
  widgets::MenuItem& YenidenBalat2;
  widgets::MenuItem& N4;
  widgets::MenuItem& AskyaAl1;
  widgets::MenuItem& OturumuKapat2;
  widgets::MenuItem& lemler1;  // NT family commands
  widgets::MenuItem& BilgisayarKapat1;
  widgets::MenuItem& YenidenBalat1;
  widgets::MenuItem& N5;
  widgets::MenuItem& AskyaAl2;
  widgets::MenuItem& HazrdaBeklet1;
  widgets::MenuItem& N6;
  widgets::MenuItem& OturumuKapat1;
  widgets::MenuItem& OturumuKitle1;
  widgets::MenuItem& N2;
  widgets::MenuItem& Seenekler1;
  widgets::MenuItem& Hakknda1;
  widgets::MenuItem& N1;
  widgets::MenuItem& Kapat1;
  // In the notification area from the window's creation to the program's end.
  widgets::TrayIcon JvTrayIcon1{App(), PopupMenu1};

  void FormCreate();
  void FormShow();
  void FormClose();
  // Settings file: the options window's controls from and to the INI file next to the exe, or
  // in the user's application data when the exe's folder cannot hold one. The file is the one
  // given here, else the one chosen when the settings are first read or written.
  void UseSettingsFile(std::wstring path) { settingsFile_ = std::move(path); }
  void LoadSettings();
  void SaveSettings();
  // The same writes for when nothing may be shown (the session or the program is ending):
  // never shows anything, never throws.
  void SaveSettingsQuietly() noexcept;
  void cxButton4Click();
  // Tray icon and menu. Hiding minimises the application with all its windows and hides its
  // taskbar button; restoring brings both back. Neither shows or hides a form, so neither
  // runs the show handler again.
  bool IsApplicationShown() const;
  void HideToTray();
  void RestoreFromTray();
  void Nightfold1Click();
  // The options and about windows, not modal from here.
  void Seenekler1Click();
  void Hakknda1Click();
  // The tray menu's immediate commands: the four that ask first do nothing while no language
  // is chosen; stand-by and hibernation on the NT family ask the machine instead.
  void BilgisayarKapat1Click();
  void YenidenBalat1Click();
  void OturumuKapat1Click();
  void AskyaAl1Click();
  void AskyaAl2Click();
  void HazrdaBeklet1Click();
  void OturumuKitle1Click();

  // Schedule control.
  void cxButton1Click();
  // The options window, modal; refused with an error while it is already shown.
  void cxButton5Click();
  void DisarmIfArmed();

  // "-": to the notification area; an armed schedule stays armed.
  void cxButton3Click();
  // The donation page in the user's browser.
  void JvTransparentButton1Click();

  void JvClock1Alarm();
  // A minute before a task that ends or suspends the session: the notice window naming the
  // task and its time, in the language in force, counting down. Nothing else changes.
  void JvClock1Notice();
  // The notice's text clicked: the program back from the notification area, the main window
  // to the front, the keyboard focus on the start button, so that one more click or Enter
  // disarms.
  void NoticeClicked();

  // The task list's check of a newly selected task.
  void cxComboBox1PropertiesChange();
  // Puts the task list back on its first row; while the schedule is armed the list keeps
  // showing the task it was armed with instead.
  void ResetTaskIndex();

  // Power and session operations.
  // The program's own shut-down, restart or log-off: the settings are written first, since
  // a forced end of the session leaves no chance to write them later.
  void EndSession(std::uint32_t flags);
  void LockSession();
  void ShowNotSupported();

  // Languages: each puts its texts on every window and the tray menu, keeps the task submenu
  // of the running family, rebuilds the task rows and records itself as the language index.
  // A second run in a row leaves everything as the first did.
  void ApplyTurkish();
  void ApplyEnglish();

 private:
  // The task the alarm runs: taken from the list when the schedule is armed and read by the
  // alarm, never by anything else, so no later change of the list can change what runs.
  int armedTask_ = -1;
  // What the alarm runs for the armed task, by family; nothing for rows that run nothing.
  std::optional<texts::ScheduledTask> ArmedTask() const;
  // Of those, the tasks that end or suspend the session; nothing for lock and the reminder.
  std::optional<texts::ForcedAction> ArmedForcedAction() const;
  bool reselectingArmedTask_ = false;
  // The alarm's time of day as the user's regional settings write a time, without seconds.
  std::wstring AlarmTimeText();
  // Held from arming to disarming, so that the machine's own idle sleep never makes the task
  // miss its minute; let go on every road out (disarm, the session's end, exit).
  std::optional<power::KeepAwake> keepAwake_;
  void KeepAwakeWhileArmed();
  std::wstring settingsFile_;
  const std::wstring& SettingsFile();
};

}  // namespace nf::ui
