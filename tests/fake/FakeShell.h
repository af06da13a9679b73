#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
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
  // A refused add was carried out all the same, as by a shell that timed out on the request.
  bool refusedAddsTakeEffect = false;
  // Whether the shell holds the icon: a change or a delete of an icon it does not hold fails.
  bool holdsIcon = false;
  unsigned doubleClickTime = 500;
  // What the user picks from the menu when it opens; null closes it without a pick.
  widgets::MenuItem* menuPick = nullptr;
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
      bool ok = true;
      if (!shell_.addAnswers.empty()) {
        ok = shell_.addAnswers.front();
        shell_.addAnswers.pop_front();
      }
      // The shell refuses a second icon of the same identity.
      if (shell_.holdsIcon) ok = false;
      shell_.log.push_back("AddIcon@" + std::to_string(shell_.now) + (ok ? "" : " refused"));
      if (ok || shell_.refusedAddsTakeEffect) shell_.holdsIcon = true;
      return ok;
    }
    bool ModifyIcon() override {
      shell_.log.push_back(shell_.holdsIcon ? "ModifyIcon" : "ModifyIcon refused");
      return shell_.holdsIcon;
    }
    bool DeleteIcon() override {
      shell_.log.push_back("DeleteIcon");
      const bool held = shell_.holdsIcon;
      shell_.holdsIcon = false;
      return held;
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
      return shell_.menuPick;
    }

   private:
    FakeShell& shell_;
  };

  std::map<widgets::TrayTimer, Timer> timers_;
};

}  // namespace nf::test
