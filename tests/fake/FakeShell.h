#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "widgets/Application.h"
#include "widgets/TrayIcon.h"

namespace nf::test {

// The application's native shell and its tray icon, headless: records every request in one
// log, answers the icon calls from a script, and runs the icon's timers on a scripted clock.
class FakeShell : public widgets::ShellPeer {
 public:
  std::vector<std::string> log;
  // Answers of AddIcon in order; true once the script runs out.
  std::deque<bool> addAnswers;
  // How many of the next adds the shell takes but answers too late: the call reports a failure
  // although the icon is there, as Shell_NotifyIcon does when the shell times out.
  int lateAdds = 0;
  // Whether the shell holds the icon. As on Windows, an add of an icon it holds fails and a
  // modify of one it does not hold fails.
  bool holdsIcon = false;
  unsigned doubleClickTime = 500;
  // What the user picks from the menu when it opens; null closes it without a pick.
  widgets::MenuItem* menuPick = nullptr;
  // Runs once, while the next menu is open, as the menu's own loop runs what comes meanwhile.
  std::function<void()> whileMenuOpen;
  // The scripted clock, in milliseconds.
  unsigned now = 0;

  widgets::TrayIcon* icon = nullptr;

  void Minimize() override { log.push_back("Minimize"); }
  void Restore() override { log.push_back("Restore"); }
  void ShowTaskbarButton(bool visible) override {
    log.push_back(visible ? "ShowTaskbarButton(1)" : "ShowTaskbarButton(0)");
  }
  std::unique_ptr<widgets::TrayIconPeer> CreateTrayIconPeer(widgets::TrayIcon& tray) override {
    icon = &tray;
    return std::make_unique<Peer>(*this);
  }

  // Moves the clock on by `ms`, firing every timer that falls due on the way, in time order.
  void Advance(unsigned ms) {
    const unsigned end = now + ms;
    for (;;) {
      auto next = timers_.end();
      for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due))
          next = it;
      if (next == timers_.end()) break;
      now = next->second.due;
      next->second.due += next->second.period;
      icon->TimerElapsed(next->first);
    }
    now = end;
  }
  bool TimerRunning(widgets::TrayTimer id) const { return timers_.count(id) != 0; }
  // Log lines that are not timer bookkeeping.
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    for (const std::string& line : log)
      if (line.rfind("SetTimer", 0) != 0 && line.rfind("KillTimer", 0) != 0) out.push_back(line);
    return out;
  }

 private:
  struct Timer {
    unsigned period;
    unsigned due;
  };
  static const char* Name(widgets::TrayTimer id) {
    switch (id) {
      case widgets::TrayTimer::Click:
        return "Click";
      case widgets::TrayTimer::RetryAdd:
        return "RetryAdd";
      case widgets::TrayTimer::FirstAdd:
        return "FirstAdd";
    }
    return "?";
  }

  class Peer : public widgets::TrayIconPeer {
   public:
    explicit Peer(FakeShell& shell) : shell_(shell) {}
    bool AddIcon() override {
      bool ok = !shell_.holdsIcon;
      if (ok && !shell_.addAnswers.empty()) {
        ok = shell_.addAnswers.front();
        shell_.addAnswers.pop_front();
      }
      const std::string at = "AddIcon@" + std::to_string(shell_.now);
      if (ok && shell_.lateAdds > 0) {
        --shell_.lateAdds;
        shell_.holdsIcon = true;
        shell_.log.push_back(at + " timed out");
        return false;
      }
      if (ok) shell_.holdsIcon = true;
      shell_.log.push_back(at + (ok ? "" : " refused"));
      return ok;
    }
    bool ModifyIcon() override {
      shell_.log.push_back(shell_.holdsIcon ? "ModifyIcon" : "ModifyIcon refused");
      return shell_.holdsIcon;
    }
    bool DeleteIcon() override {
      shell_.log.push_back("DeleteIcon");
      return std::exchange(shell_.holdsIcon, false);
    }
    unsigned DoubleClickTime() override { return shell_.doubleClickTime; }
    void SetTimer(widgets::TrayTimer id, unsigned ms) override {
      shell_.log.push_back(std::string("SetTimer(") + Name(id) + ", " + std::to_string(ms) + ")");
      shell_.timers_[id] = Timer{ms, shell_.now + ms};
    }
    void KillTimer(widgets::TrayTimer id) override {
      shell_.log.push_back(std::string("KillTimer(") + Name(id) + ")");
      shell_.timers_.erase(id);
    }
    widgets::MenuItem* TrackMenu(widgets::PopupMenu& menu) override {
      shell_.log.push_back("TrackMenu(" + menu.Name() + ")");
      if (auto whileOpen = std::exchange(shell_.whileMenuOpen, nullptr)) whileOpen();
      return shell_.menuPick;
    }

   private:
    FakeShell& shell_;
  };

  std::map<widgets::TrayTimer, Timer> timers_;
};

}  // namespace nf::test
