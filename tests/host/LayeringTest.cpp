// The source tree's layering: each folder may include only folders below it, the subsystems
// stand alone, behaviour code never sees the system headers, and no two files include each
// other round a cycle. Read from the sources themselves, so a new include that breaks the
// rule fails here rather than in a reader's head.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace nf {
namespace {

namespace fs = std::filesystem;

// Lowest first. Folders of one rank may not include each other.
const std::map<std::string, int> kRank = {
    {"platform", 0}, {"widgets", 1}, {"schedule", 2}, {"power", 2},
    {"settings", 2}, {"lang", 2},    {"ui", 3},       {"app", 4},
};

// How a header is named: `#include "..."`, or `#include <...>` for the system's and the
// libraries' own.
enum class Header { Project, System };

struct Include {
  std::string from;  // path below src/, with '/'
  std::string to;
  Header header = Header::Project;
  int line = 0;
};

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }
bool InWin32Folder(const std::string& path) { return path.find("/win32/") != std::string::npos; }

std::vector<Include> ReadIncludes(const fs::path& root) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string from = fs::relative(entry.path(), root).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (std::regex_search(text, m, include))
        found.push_back(
            {from, m[2].str(), m[1].str() == "<" ? Header::System : Header::Project, line});
    }
  }
  return found;
}

// What the rules say of one include; empty when it is allowed.
std::string Violation(const Include& inc) {
  const std::string fromFolder = TopFolder(inc.from);
  if (inc.header == Header::System) {
    const bool windowsHeader = inc.to == "windows.h" || inc.to == "commctrl.h" ||
                               inc.to == "shellapi.h" || inc.to == "commdlg.h";
    if (windowsHeader && !InWin32Folder(inc.from)) return "behaviour code includes a system header";
    return {};
  }
  const std::string toFolder = TopFolder(inc.to);
  const auto from = kRank.find(fromFolder);
  const auto to = kRank.find(toFolder);
  if (from == kRank.end()) return "folder '" + fromFolder + "' has no place in the layering";
  if (to == kRank.end()) return "included folder '" + toFolder + "' has no place in the layering";
  if (fromFolder == toFolder) {
    if (InWin32Folder(inc.to) && !InWin32Folder(inc.from))
      return "behaviour code includes the Win32 side";
    return {};
  }
  if (to->second > from->second) return "includes upward";
  if (to->second == from->second) return "one subsystem includes another";
  return {};
}

TEST(Layering, RulesJudgeIncludesAsTheLayersSay) {
  enum class Verdict { Allowed, Refused };
  constexpr auto Allowed = Verdict::Allowed;
  constexpr auto Refused = Verdict::Refused;
  constexpr auto System = Header::System;
  struct Case {
    Include inc;
    Verdict verdict;
  };
  const Case cases[] = {
      {{"ui/AboutWindow.cpp", "widgets/Form.h"}, Allowed},
      {{"app/Startup.cpp", "ui/Forms.h"}, Allowed},
      {{"settings/Settings.cpp", "platform/Error.h"}, Allowed},
      {{"widgets/win32/Window.cpp", "widgets/Form.h"}, Allowed},
      {{"widgets/win32/Window.cpp", "windows.h", System}, Allowed},
      {{"widgets/Form.cpp", "ui/Forms.h"}, Refused},
      {{"settings/Settings.cpp", "ui/OptionsWindow.h"}, Refused},
      {{"schedule/AlarmClock.cpp", "power/WindowsExit.h"}, Refused},
      {{"platform/Platform.h", "widgets/Types.h"}, Refused},
      {{"widgets/Form.cpp", "widgets/win32/Window.h"}, Refused},
      {{"widgets/Form.cpp", "windows.h", System}, Refused},
      {{"extra/Thing.cpp", "widgets/Form.h"}, Refused},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Violation(c.inc).empty(), c.verdict == Allowed)
        << c.inc.from << " -> " << c.inc.to << ": " << Violation(c.inc);
}

TEST(Layering, NoIncludeBreaksTheLayers) {
  const std::vector<Include> includes = ReadIncludes(NF_SOURCE_DIR);
  ASSERT_GT(includes.size(), 50u) << "the sources were not found at " << NF_SOURCE_DIR;
  for (const Include& inc : includes) {
    const std::string why = Violation(inc);
    EXPECT_TRUE(why.empty()) << inc.from << ":" << inc.line << " includes " << inc.to << ": "
                             << why;
  }
}

TEST(Layering, NoFilesIncludeEachOtherRoundACycle) {
  std::map<std::string, std::set<std::string>> graph;
  for (const Include& inc : ReadIncludes(NF_SOURCE_DIR))
    if (inc.header == Header::Project) graph[inc.from].insert(inc.to);
  // Depth-first search; a file met again while still on the path closes a cycle.
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<void(const std::string&)> visit = [&](const std::string& file) {
    state[file] = 1;
    path.push_back(file);
    for (const std::string& next : graph[file]) {
      if (!cycle.empty()) break;
      if (state[next] == 1) {
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          cycle += *it + " -> ";
        cycle += next;
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[file] = 2;
  };
  for (const auto& [file, _] : graph)
    if (state[file] == 0 && cycle.empty()) visit(file);
  EXPECT_EQ(cycle, "");
}

}  // namespace
}  // namespace nf
