#include "fake/FakePlatform.h"

#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "fake/FakeProfile.h"

namespace nf::test {

// Encodes each wchar_t by itself, in one, two or three bytes depending on its value.
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // U+00E9 becomes C3 A9: the top bits (3) go into the lead byte, the low six (0x29) into the
      // second.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // U+20AC becomes E2 82 AC: four bits, then six, then six.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

// Upper-case digits without padding, so zero reads "0x0"; tests that compare call lines depend on
// this exact form. The longest result, "0x" with 16 digits and the terminator, takes 19 of the 32
// bytes.
std::string Hex(std::uint64_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(value));
  return buffer;
}

}  // namespace

std::vector<std::string> FakePlatform::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& call : calls)
    if (call.rfind(prefix, 0) == 0) out.push_back(call);
  return out;
}

std::vector<std::string> FakePlatform::CallsOf(
    std::initializer_list<std::string_view> functions) const {
  std::vector<std::string> out;
  for (const auto& call : calls) {
    // Calls without arguments are recorded without a parenthesis. find then gives npos and substr
    // keeps the whole line, so "GetACP" is matched as well.
    const std::string_view name = std::string_view(call).substr(0, call.find('('));
    for (std::string_view f : functions)
      if (name == f) {
        out.push_back(call);
        // A function listed twice must not return the same call twice.
        break;
      }
  }
  return out;
}

std::uint32_t FakePlatform::GetVersionExA_PlatformId() {
  calls.push_back("GetVersionExA");
  return platformId;
}

SystemTime FakePlatform::GetLocalTime() {
  ++localTimeReads;
  return now;
}

std::wstring FakePlatform::GetLocaleInfoW(std::uint32_t lcType) {
  calls.push_back("GetLocaleInfoW(" + Hex(lcType) + ")");
  // Only the time separator is scripted; other locale items come back empty.
  return lcType == win::kLocaleSTime ? timeSeparator : std::wstring();
}

// Builds the text from `time`, not from `now`. The recorded line holds the plain numbers without
// leading zeros, so it does not depend on the chosen format.
std::wstring FakePlatform::GetTimeFormatW(std::uint32_t flags, const SystemTime& time) {
  auto two = [](int v) { return (v < 10 ? L"0" : L"") + std::to_wstring(v); };
  calls.push_back("GetTimeFormatW(" + Hex(flags) + ", " + std::to_string(time.hour) + ":" +
                  std::to_string(time.minute) + ":" + std::to_string(time.second) + ")");
  if (formatTimeFails) return {};
  // Hours 0 and 12 both show as 12 on the 12-hour clock: 0:05 gives "12:05 AM" and 15:10 gives
  // "3:10 PM". The 12-hour form leaves the hour unpadded, while the 24-hour form writes "00:05".
  const int hour = twelveHourTime ? (time.hour % 12 == 0 ? 12 : time.hour % 12) : time.hour;
  std::wstring text =
      (twelveHourTime ? std::to_wstring(hour) : two(hour)) + timeSeparator + two(time.minute);
  if (!(flags & win::kTimeNoSeconds)) text += timeSeparator + two(time.second);
  if (twelveHourTime) text += time.hour < 12 ? L" AM" : L" PM";
  return text;
}

int FakePlatform::GetSystemMetrics(int index) {
  systemMetricsAsked.push_back(index);
  switch (index) {
    case win::kSmCxVirtualScreen:
      return screenWidth;
    case win::kSmCyVirtualScreen:
      return screenHeight;
    default:
      return 0;
  }
}

int FakePlatform::MessageBoxW(WindowHandle owner, const std::wstring& text,
                              const std::wstring& caption, unsigned type) {
  messageBoxes.push_back({owner, text, caption, type});
  calls.push_back("MessageBoxW(" + Narrow(text) + ", " + Narrow(caption) + ", " + Hex(type) + ")");
  // The box is already recorded here and its answer not yet taken, so the hook can inspect the
  // request and still queue the answer. If the hook opens another box, that one takes the next
  // answer first.
  if (whileMessageBox) whileMessageBox();
  if (messageBoxAnswers.empty()) return win::kIdOk;
  const int answer = messageBoxAnswers.front();
  messageBoxAnswers.pop_front();
  return answer;
}

WindowHandle FakePlatform::GetActiveWindow() {
  calls.push_back("GetActiveWindow");
  return activeWindow;
}

namespace {
const char* Bool(bool b) { return b ? "TRUE" : "FALSE"; }
}  // namespace

KernelHandle FakePlatform::GetCurrentProcess() {
  calls.push_back("GetCurrentProcess");
  return kProcess;
}

bool FakePlatform::OpenProcessToken(KernelHandle process, std::uint32_t desiredAccess,
                                    KernelHandle& token) {
  calls.push_back("OpenProcessToken(" + Hex(process) + ", " + Hex(desiredAccess) + ")");
  token = openTokenSucceeds ? kToken : 0;
  if (openTokenSucceeds) tokenAccess_ = desiredAccess;
  return openTokenSucceeds;
}

bool FakePlatform::LookupPrivilegeValueA(const std::string& name, Luid& luid) {
  calls.push_back("LookupPrivilegeValueA(NULL, " + name + ")");
  // The same value is given for any privilege name and shows up as "luid 19" in the
  // AdjustTokenPrivileges line. On failure `luid` is left as the caller had it.
  if (lookupPrivilegeSucceeds) luid = Luid{19, 0};
  return lookupPrivilegeSucceeds;
}

bool FakePlatform::AdjustTokenPrivileges(KernelHandle token, bool disableAll,
                                         const TokenPrivileges1& newState,
                                         std::uint32_t bufferLength,
                                         TokenPrivileges1* previousState,
                                         std::uint32_t* returnLength) {
  // The two output pointers are only reported: nothing is written through them. A given
  // returnLength is read for the line, so it must point to an initialised value.
  calls.push_back(
      "AdjustTokenPrivileges(" + Hex(token) + ", " + Bool(disableAll) + ", count " +
      std::to_string(newState.privilegeCount) + " luid " + std::to_string(newState.luid.lowPart) +
      " attr " + std::to_string(newState.attributes) + ", " + std::to_string(bufferLength) + ", " +
      (previousState ? "buffer" : "NULL") + ", " +
      (returnLength ? "len=" + std::to_string(*returnLength) : std::string("NULL")) + ")");
  // Kept even when the call is scripted to fail, so a test can check what was asked for.
  adjustedPrivileges = newState;
  return adjustSucceeds;
}

bool FakePlatform::CloseHandle(KernelHandle handle) {
  // A file's handle is named by its file: the power calls' handles stand apart.
  const auto open = openFiles.find(handle);
  const bool request = powerRequests.contains(handle);
  calls.push_back("CloseHandle(" +
                  (open != openFiles.end() ? "file " + Narrow(open->second.path)
                   : request               ? "power request " + Hex(handle)
                                           : Hex(handle)) +
                  ")");
  openFiles.erase(handle);
  if (const auto mutex = openMutexes.find(handle); mutex != openMutexes.end()) {
    const std::wstring name = mutex->second;
    openMutexes.erase(mutex);
    bool stillOpen = false;
    for (const auto& [h, n] : openMutexes) stillOpen = stillOpen || n == name;
    if (!stillOpen && madeMutexes_.erase(name)) mutexes.erase(name);
  }
  // Closing a power request ends whatever it still held.
  powerRequests.erase(handle);
  return true;
}

MutexResult FakePlatform::CreateMutexW(const std::wstring& name) {
  calls.push_back("CreateMutexW(" + Narrow(name) + ")");
  if (deniedMutexes.count(name)) return MutexResult{0, win::kErrorAccessDenied};
  const bool existed = !mutexes.insert(name).second;
  if (!existed) madeMutexes_.insert(name);
  const KernelHandle handle = nextHandle_++;
  openMutexes[handle] = name;
  return MutexResult{handle, existed ? win::kErrorAlreadyExists : 0};
}

bool FakePlatform::ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) {
  calls.push_back("ExitWindowsEx(" + Hex(flags) + ", " + Hex(reason) + ")");
  return exitWindowsSucceeds;
}

bool FakePlatform::SetSuspendState(bool hibernate, bool force, bool wakeupEventsDisabled) {
  calls.push_back(std::string("SetSuspendState(") + Bool(hibernate) + ", " + Bool(force) + ", " +
                  Bool(wakeupEventsDisabled) + ")");
  return hibernate ? hibernateSucceeds : suspendSucceeds;
}

namespace {
// The system's values, from its documentation rather than the program's own constants, so
// that a wrong constant there shows: HIBERFILE_TYPE_REDUCED and _FULL, PowerRequestSystemRequired,
// ES_SYSTEM_REQUIRED and ES_CONTINUOUS.
constexpr std::uint8_t kReducedFile = 0x01;
constexpr std::uint8_t kFullFile = 0x02;
constexpr int kSystemRequired = 1;
constexpr std::uint32_t kEsSystem = 0x00000001;
constexpr std::uint32_t kEsContinuousFlag = 0x80000000;
}  // namespace

void FakePlatform::BeA(Machine machine) {
  const std::uint8_t full = kFullFile;
  switch (machine) {
    case Machine::S3Only:
      capabilities = {.systemS3 = true};
      break;
    case Machine::ModernStandby:
      capabilities = {.aoAc = true};
      break;
    case Machine::ModernStandbyWithHibernation:
      capabilities = {
          .systemS4 = true, .hiberFilePresent = true, .aoAc = true, .hiberFileType = full};
      break;
    case Machine::ReducedHiberFile:
      capabilities = {.systemS3 = true,
                      .systemS4 = true,
                      .hiberFilePresent = true,
                      .hiberFileType = kReducedFile};
      break;
    case Machine::NoSleepStates:
      capabilities = {};
      break;
  }
  const PowerCapabilities& c = capabilities;
  // IsPwrSuspendAllowed counts S1-S3 only; IsPwrHibernateAllowed says yes for S4 with
  // Hiberfil.sys present, whatever the file's kind. A reduced file cannot take a hibernation,
  // and a Modern Standby machine has no S1-S3 state for SetSuspendState to enter.
  suspendAllowed = c.systemS1 || c.systemS2 || c.systemS3;
  hibernateAllowed = c.systemS4 && c.hiberFilePresent;
  suspendSucceeds = suspendAllowed;
  hibernateSucceeds = hibernateAllowed && c.hiberFileType != kReducedFile;
}

bool FakePlatform::CallNtPowerInformation_SystemPowerCapabilities(PowerCapabilities& answer) {
  calls.push_back("CallNtPowerInformation(SystemPowerCapabilities)");
  if (capabilitiesAnswer) answer = capabilities;
  return capabilitiesAnswer;
}

KernelHandle FakePlatform::PowerCreateRequest(const std::wstring& reason) {
  calls.push_back("PowerCreateRequest(" + Narrow(reason) + ")");
  if (!hasPowerRequests) return kInvalidHandleValue;
  // The lowest handle free, as the system hands a closed one out again.
  KernelHandle request = kFirstPowerRequest;
  while (powerRequests.contains(request)) ++request;
  powerRequests[request] = 0;
  return request;
}

bool FakePlatform::PowerSetRequest(KernelHandle request, int requestType) {
  calls.push_back("PowerSetRequest(" + Hex(request) + ", " + std::to_string(requestType) + ")");
  const auto held = powerRequests.find(request);
  if (!powerSetRequestSucceeds || held == powerRequests.end()) return false;
  if (requestType == kSystemRequired) ++held->second;
  return true;
}

bool FakePlatform::PowerClearRequest(KernelHandle request, int requestType) {
  calls.push_back("PowerClearRequest(" + Hex(request) + ", " + std::to_string(requestType) + ")");
  const auto held = powerRequests.find(request);
  if (held == powerRequests.end() || requestType != kSystemRequired || held->second == 0) {
    return false;
  }
  --held->second;
  return true;
}

std::uint32_t FakePlatform::SetThreadExecutionState(std::uint32_t flags) {
  calls.push_back("SetThreadExecutionState(" + Hex(flags) + ")");
  // Without ES_CONTINUOUS the state is for this once only and the held one stays.
  const std::uint32_t previous = executionState | kEsContinuousFlag;
  if (flags & kEsContinuousFlag) executionState = flags & ~kEsContinuousFlag;
  return previous;
}

int FakePlatform::SystemRequiredHolds() const {
  int holds = (executionState & kEsSystem) ? 1 : 0;
  for (const auto& [request, count] : powerRequests) holds += count;
  return holds;
}

bool FakePlatform::KeptAwake() const { return SystemRequiredHolds() > 0; }

bool FakePlatform::IsPwrSuspendAllowed() {
  calls.push_back("IsPwrSuspendAllowed");
  return suspendAllowed;
}

bool FakePlatform::IsPwrHibernateAllowed() {
  calls.push_back("IsPwrHibernateAllowed");
  return hibernateAllowed;
}

bool FakePlatform::SetSystemPowerState(bool suspend, bool force) {
  calls.push_back(std::string("SetSystemPowerState(") + Bool(suspend) + ", " + Bool(force) + ")");
  return true;
}

unsigned FakePlatform::SetErrorMode(unsigned mode) {
  calls.push_back("SetErrorMode(" + Hex(mode) + ")");
  // The old mode is handed back as the real call does, so a caller that saves and restores it
  // leaves `errorMode` as it was.
  const unsigned previous = errorMode;
  errorMode = mode;
  return previous;
}

ModuleHandle FakePlatform::LoadLibraryA(const std::string& name) {
  calls.push_back("LoadLibraryA(" + name + ")");
  // The name is compared exactly, including case; any other library fails to load with 0.
  return user32Loads && name == "user32.dll" ? kUser32 : 0;
}

ProcAddress FakePlatform::GetProcAddress(ModuleHandle module, const std::string& name) {
  calls.push_back("GetProcAddress(" + Hex(module) + ", " + name + ")");
  // The address is found only with the handle LoadLibraryA gave out, so a caller that goes on
  // after a failed load gets 0 here.
  return module == kUser32 && name == "LockWorkStation" && hasLockWorkStation ? kLockWorkStation
                                                                              : 0;
}

bool FakePlatform::FreeLibrary(ModuleHandle module) {
  calls.push_back("FreeLibrary(" + Hex(module) + ")");
  return true;
}

bool FakePlatform::CallBoolProc(ProcAddress proc) {
  // A call through the scripted address is recorded under the function's own name, so tests can
  // look for "LockWorkStation" rather than a number.
  calls.push_back(proc == kLockWorkStation ? "LockWorkStation" : "CallBoolProc(" + Hex(proc) + ")");
  return true;
}

std::wstring FakePlatform::ExpandShortNames(const std::wstring& path) const {
  // A folder first, then a name inside it: as many rounds as there are names.
  std::wstring expanded = path;
  // Rounds repeat until one changes nothing, because replacing an outer folder can make the entry
  // for an inner one match.
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& [longName, shortName] : shortFolders) {
      // An entry that maps a name to itself would count as a change in every round, and the loop
      // would never end.
      if (longName == shortName) continue;
      if (expanded == shortName) {
        expanded = longName;
        changed = true;
      } else if (expanded.rfind(shortName + L"\\", 0) == 0) {
        // The backslash in the test keeps "C:\AB~1" from matching inside "C:\AB~10"; the rest of
        // the path, backslash included, is carried over.
        expanded = longName + expanded.substr(shortName.size());
        changed = true;
      }
    }
  }
  return expanded;
}

std::wstring FakePlatform::LongPath(const std::wstring& given) const {
  // The extended-length form names the same file.
  std::wstring path = given;
  // This prefix must be tested before the shorter one, which it also starts with. substr(7) keeps
  // the prefix's last backslash, so "\\?\UNC\srv\share" becomes "\\srv\share".
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    path = L"\\" + path.substr(7);
  } else if (path.rfind(L"\\\\?\\", 0) == 0) {
    path = path.substr(4);
  }
  // Link spellings are compared with the expanded path, so keys in `links` must be written with
  // long names.
  const std::wstring expanded = ExpandShortNames(path);
  for (const auto& [spelling, folder] : links) {
    // A drive root already ends in a backslash, so none is added for the match or skipped after
    // it. With "Z:\" linked to "C:\Tools", "Z:\a.ini" becomes "C:\Tools\a.ini". The first matching
    // link ends the search and its target is not resolved further, so targets must be given in
    // final form.
    const bool root = !spelling.empty() && spelling.back() == L'\\';
    if (expanded == spelling) return folder;
    if (expanded.rfind(root ? spelling : spelling + L"\\", 0) == 0)
      return folder + L"\\" + expanded.substr(spelling.size() + (root ? 0 : 1));
  }
  return expanded;
}

std::wstring FakePlatform::GetLongPathNameW(const std::wstring& path) {
  calls.push_back("GetLongPathNameW(" + Narrow(path) + ")");
  return ExpandShortNames(path);
}

// Looks the path up as it is spelled, without LongPath. An entry of its own in `shortFolders`
// wins, then a known file gets its folder shortened, then a known path comes back unchanged;
// anything else gives an empty string.
std::wstring FakePlatform::GetShortPathNameW(const std::wstring& path) {
  calls.push_back("GetShortPathNameW(" + Narrow(path) + ")");
  if (const auto folder = shortFolders.find(path); folder != shortFolders.end())
    return folder->second;
  const size_t separator = path.rfind(L'\\');
  if (files.count(path) && separator != std::wstring::npos) {
    const auto folder = shortFolders.find(path.substr(0, separator));
    // Only the folder directly above is looked up, and the file name stays long: with "C:\My
    // Tools" mapped to "C:\MYTOOL~1", "C:\My Tools\a.ini" gives "C:\MYTOOL~1\a.ini".
    return (folder != shortFolders.end() ? folder->second : path.substr(0, separator)) +
           path.substr(separator);
  }
  return folders.count(path) || files.count(path) ? path : std::wstring();
}

std::wstring FakePlatform::GetModuleFileNameW() {
  calls.push_back("GetModuleFileNameW");
  return modulePath;
}

std::uint32_t FakePlatform::GetFileAttributesW(const std::wstring& path) {
  calls.push_back("GetFileAttributesW(" + Narrow(path) + ")");
  const std::wstring name = LongPath(path);
  if (folders.count(name)) return win::kFileAttributeDirectory;
  // A link's own attributes, never its target's.
  if (fileLinks.count(name) && !linksAsWineShowsThem) return win::kFileAttributeReparsePoint | 0x20;
  if (fileLinks.count(name)) return files.count(Reached(name)) ? 0x20 : win::kInvalidFileAttributes;
  if (files.count(name)) return 0x20;  // FILE_ATTRIBUTE_ARCHIVE
  return win::kInvalidFileAttributes;
}

ProfileString FakePlatform::GetPrivateProfileStringA(const std::string& section,
                                                     const std::string& key,
                                                     const std::string& defaultValue,
                                                     std::uint32_t bufferSize,
                                                     const std::string& fileName) {
  calls.push_back("GetPrivateProfileStringA(" + section + ", " + profile::Printable(key) + ", " +
                  profile::Printable(defaultValue) + ", " + std::to_string(bufferSize) + ", " +
                  profile::Printable(fileName) + ")");
  // The A functions name the file in the ANSI code page.
  const auto file = files.find(Reached(LongPath(profile::FromAnsi(acp, fileName))));
  std::string value = defaultValue;
  if (file != files.end()) {
    if (auto found = profile::Lookup(file->second, section, key)) value = std::move(*found);
  }
  if (bufferSize == 0) return ProfileString{};
  // A value that does not fit is cut to size - 1 bytes, and that is all the caller learns.
  if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
  const auto returned = static_cast<std::uint32_t>(value.size());
  return ProfileString{std::move(value), returned};
}

bool FakePlatform::WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                              const std::string& value,
                                              const std::string& fileName) {
  calls.push_back("WritePrivateProfileStringA(" + section + ", " + profile::Printable(key) + ", " +
                  profile::Printable(value) + ", " + profile::Printable(fileName) + ")");
  const std::wstring path = Reached(LongPath(profile::FromAnsi(acp, fileName)));
  // A character the code page lacks arrives as "?", which no file name may hold.
  if (path.find_first_of(L"?*") != std::wstring::npos) return false;
  if (folders.count(path) || failingKeys.count(key)) return false;
  if (!(files.count(path) ? MayWrite(path) : MayCreate(path))) return false;
  const std::string stored =
      value.size() > storedValueLimit ? value.substr(0, storedValueLimit) : value;
  const bool lost = !Change();
  if (powerLost && !lost) return false;
  std::string after = profile::Store(files[path], section, key, stored);
  if (lost) after.resize(after.size() / 2);
  files[path] = std::move(after);
  return !lost;
}

// Gives callers three outcomes. True with powerLost unset means go ahead; false means power fails
// during this very call; true with powerLost set means it had failed before. With
// changesBeforePowerLoss at 2, two changes succeed, the third is the failing one, and later ones
// do nothing. Callers must therefore call this first and read powerLost afterwards.
bool FakePlatform::Change() {
  if (powerLost) return true;  // nothing happens any more; the caller sees powerLost
  if (changesBeforePowerLoss == 0) {
    powerLost = true;
    return false;
  }
  --changesBeforePowerLoss;
  return true;
}

namespace {
// The result has no trailing backslash: "C:\Tools\a.ini" gives "C:\Tools" and "C:\a.ini" gives
// "C:". Entries in `readOnlyFolders` must be spelled this way to match.
std::wstring FolderOf(const std::wstring& path) {
  const size_t separator = path.rfind(L'\\');
  return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}
// Names as Windows matches them, for what the fake looks up without regard to case.
std::wstring Folded(std::wstring path) {
  for (wchar_t& c : path) c = static_cast<wchar_t>(std::towupper(c));
  return path;
}
}  // namespace

bool FakePlatform::FolderExists(const std::wstring& folder) const {
  const std::wstring wanted = Folded(folder);
  const auto inside = [&](const std::wstring& path) { return Folded(FolderOf(path)) == wanted; };
  for (const auto& set : {folders, readOnlyFolders})
    for (const std::wstring& known : set)
      if (Folded(known) == wanted || inside(known)) return true;
  if (inside(LongPath(modulePath))) return true;
  for (const auto& [name, bytes] : files)
    if (inside(name)) return true;
  for (const auto& [name, target] : fileLinks)
    if (inside(name)) return true;
  return false;
}

bool FakePlatform::TooLongWithoutPrefix(const std::wstring& path) {
  // MAX_PATH counts the terminator; a program that does not declare itself long-path aware
  // gets no more without the extended-length prefix.
  return path.size() >= 260 && path.rfind(L"\\\\?\\", 0) != 0;
}

std::wstring FakePlatform::Reached(const std::wstring& path) const {
  std::wstring reached = path;
  // As many links as the system follows before it gives up on a loop.
  for (int hops = 0; hops < 63; ++hops) {
    const auto link = fileLinks.find(reached);
    if (link == fileLinks.end()) break;
    reached = LongPath(link->second);
  }
  return reached;
}

bool FakePlatform::HolderRefuses(const std::wstring& path, bool conflicts) {
  const auto held = heldFiles.find(path);
  if (held == heldFiles.end()) return false;
  if (!conflicts && held->second.error != win::kErrorAccessDenied) return false;
  lastError = held->second.error;
  if (--held->second.refusals == 0) heldFiles.erase(held);
  return true;
}

// Checks only the folder directly above, by its exact spelling; a read-only parent does not cover
// its subfolders.
bool FakePlatform::MayCreate(const std::wstring& path) const {
  return !readOnlyFolders.count(FolderOf(path));
}

bool FakePlatform::MayWrite(const std::wstring& path) const { return !readOnlyFiles.count(path); }

bool FakePlatform::GetFileInformationByHandle(KernelHandle file, FileIdentity& identity) {
  const auto open = openFiles.find(file);
  calls.push_back("GetFileInformationByHandle(" +
                  (open != openFiles.end() ? Narrow(open->second.path) : Hex(file)) + ")");
  if (open == openFiles.end()) return false;
  // Paths are kept resolved: the same folder by any spelling is the same path here.
  const std::wstring path = Folded(open->second.path);
  // A file index is unique only within its volume: the same folder names on two drives
  // share one here, as two volumes' indexes may on Windows, so only the serial tells them
  // apart.
  const std::wstring onVolume = path.size() >= 2 && path[1] == L':' ? path.substr(2) : path;
  std::uint64_t index = 0xcbf29ce484222325ull;
  for (wchar_t c : onVolume) {
    index ^= static_cast<std::uint16_t>(c);
    index *= 0x100000001b3ull;
  }
  identity.volumeSerial = 0x5A5A0000u + static_cast<std::uint32_t>(path.empty() ? 0 : path[0]);
  identity.fileIndex = index;
  return true;
}

KernelHandle FakePlatform::CreateFileW(const std::wstring& path, std::uint32_t desiredAccess,
                                       std::uint32_t shareMode, std::uint32_t creationDisposition,
                                       std::uint32_t flagsAndAttributes) {
  calls.push_back("CreateFileW(" + Narrow(path) + ", " + Hex(desiredAccess) + ", " +
                  Hex(shareMode) + ", " + std::to_string(creationDisposition) + ", " +
                  Hex(flagsAndAttributes) + ")");
  if (TooLongWithoutPrefix(path)) return Fail(3u /* ERROR_PATH_NOT_FOUND */, kInvalidHandleValue);
  const std::wstring given = LongPath(path);
  const bool write = (desiredAccess & win::kGenericWrite) != 0;
  const bool read = (desiredAccess & win::kGenericRead) != 0;
  if ((flagsAndAttributes & win::kFileFlagBackupSemantics) && !write && FolderExists(given)) {
    const KernelHandle handle = nextHandle_++;
    openFiles[handle] = OpenFile{given, 0, false};
    return handle;
  }
  // CREATE_NEW makes a new entry or fails: a link of that name is an entry, and is never
  // followed.
  if (creationDisposition == win::kCreateNew &&
      (files.count(given) || fileLinks.count(given) || folders.count(given)))
    return Fail(win::kErrorFileExists, kInvalidHandleValue);
  const std::wstring name = Reached(given);
  if (folders.count(name) || name.find_first_of(L"?*") != std::wstring::npos)
    return Fail(win::kErrorAccessDenied, kInvalidHandleValue);
  const bool exists = files.count(name) != 0;
  const bool existing =
      creationDisposition == win::kOpenExisting || creationDisposition == win::kTruncateExisting;
  if (existing && !exists) return Fail(2u /* ERROR_FILE_NOT_FOUND */, kInvalidHandleValue);
  // A new file needs its folder.
  if (!exists && !FolderExists(FolderOf(name)))
    return Fail(3u /* ERROR_PATH_NOT_FOUND */, kInvalidHandleValue);
  if (write && !(exists ? MayWrite(name) : MayCreate(name)))
    return Fail(win::kErrorAccessDenied, kInvalidHandleValue);
  if (exists) {
    const auto held = heldFiles.find(name);
    const std::uint32_t shares = held != heldFiles.end() ? held->second.shares : 0;
    const bool conflicts = (write && !(shares & win::kFileShareWrite)) ||
                           (read && !(shares & win::kFileShareRead)) ||
                           !(shareMode & win::kFileShareRead);
    if (HolderRefuses(name, conflicts)) return kInvalidHandleValue;
  }
  if (creationDisposition == win::kCreateAlways || creationDisposition == win::kTruncateExisting ||
      creationDisposition == win::kCreateNew) {
    if (powerLost) return Fail(21u /* ERROR_NOT_READY */, kInvalidHandleValue);
    files[name].clear();
  }
  const KernelHandle handle = nextHandle_++;
  openFiles[handle] = OpenFile{name, 0, write};
  return handle;
}

bool FakePlatform::ReadFile(KernelHandle file, std::uint32_t bytesToRead, std::string& bytes) {
  calls.push_back("ReadFile(" + Hex(file) + ", " + std::to_string(bytesToRead) + ")");
  bytes.clear();
  const auto open = openFiles.find(file);
  if (open == openFiles.end()) return false;
  const std::string& content = files[open->second.path];
  // substr throws when it starts past the end. At the end the call still succeeds with no bytes,
  // which is how a reader detects the end: a 10-byte file read 4 at a time gives 4, 4, 2 and 0
  // bytes.
  if (open->second.position < content.size())
    bytes = content.substr(open->second.position, bytesToRead);
  open->second.position += bytes.size();
  return true;
}

bool FakePlatform::WriteFile(KernelHandle file, const std::string& bytes, std::uint32_t& written) {
  calls.push_back("WriteFile(" + Hex(file) + ", " + std::to_string(bytes.size()) + " bytes)");
  written = 0;
  const auto open = openFiles.find(file);
  if (open == openFiles.end() || !open->second.write) return false;
  // The same pattern as in WritePrivateProfileStringA, but only this call's bytes are halved: if
  // power fails during a 100-byte write, 50 bytes are stored, `written` is 50 and the result is
  // false.
  const bool lost = !Change();
  if (powerLost && !lost) return false;
  const std::string part = lost ? bytes.substr(0, bytes.size() / 2) : bytes;
  std::string& content = files[open->second.path];
  // Overwrites from the current position and grows the file when the bytes run past its end: "XYZ"
  // at position 4 of "abcdef" gives "abcdXYZ".
  content.replace(open->second.position, part.size(), part);
  open->second.position += part.size();
  written = static_cast<std::uint32_t>(part.size());
  return !lost;
}

bool FakePlatform::FlushFileBuffers(KernelHandle file) {
  calls.push_back("FlushFileBuffers(" + Hex(file) + ")");
  // The count is tested first because operator[] would insert an entry for an unknown handle.
  // Flushing does not use up the countdown.
  return openFiles.count(file) && openFiles[file].write && !powerLost;
}

bool FakePlatform::MoveFileExW(const std::wstring& from, const std::wstring& to,
                               std::uint32_t flags) {
  calls.push_back("MoveFileExW(" + Narrow(from) + ", " + Narrow(to) + ", " + Hex(flags) + ")");
  // A rename moves the entries themselves: a link moved stays a link, a link replaced is gone
  // and its target stays where it is.
  if (TooLongWithoutPrefix(from) || TooLongWithoutPrefix(to)) return Fail(3u, false);
  const std::wstring source = LongPath(from);
  const std::wstring target = LongPath(to);
  const bool sourceIsLink = fileLinks.count(source) != 0;
  if (!files.count(source) && !sourceIsLink) return Fail(2u, false);
  if (folders.count(target) || readOnlyFolders.count(FolderOf(target)))
    return Fail(win::kErrorAccessDenied, false);
  const bool targetExists = files.count(target) || fileLinks.count(target);
  if (targetExists && !(flags & win::kMoveFileReplaceExisting))
    return Fail(win::kErrorAlreadyExists, false);
  for (const std::wstring& end : {source, target}) {
    const auto held = heldFiles.find(end);
    if (held != heldFiles.end() &&
        HolderRefuses(end, !(held->second.shares & win::kFileShareDelete)))
      return false;
  }
  // A rename happens whole or not at all.
  if (!Change() || powerLost) return Fail(21u, false);
  fileLinks.erase(target);
  files.erase(target);
  if (sourceIsLink) {
    fileLinks[target] = fileLinks[source];
    fileLinks.erase(source);
  } else {
    std::string content = std::move(files[source]);
    files.erase(source);
    files[target] = std::move(content);
  }
  return true;
}

bool FakePlatform::DeleteFileW(const std::wstring& path) {
  calls.push_back("DeleteFileW(" + Narrow(path) + ")");
  const std::wstring name = linksAsWineShowsThem ? Reached(LongPath(path)) : LongPath(path);
  const bool link = fileLinks.count(name) != 0;
  if (!files.count(name) && !link) return Fail(2u, false);
  if (readOnlyFolders.count(FolderOf(name))) return Fail(win::kErrorAccessDenied, false);
  const auto held = heldFiles.find(name);
  if (held != heldFiles.end() &&
      HolderRefuses(name, !(held->second.shares & win::kFileShareDelete)))
    return false;
  if (!Change() || powerLost) return Fail(21u, false);
  // The link goes, never its target.
  if (link) {
    fileLinks.erase(name);
  } else {
    files.erase(name);
  }
  return true;
}

bool FakePlatform::CreateDirectoryW(const std::wstring& path) {
  calls.push_back("CreateDirectoryW(" + Narrow(path) + ")");
  const std::wstring name = LongPath(path);
  if (folders.count(name) || files.count(name) || !FolderExists(FolderOf(name)) || !MayCreate(name))
    return false;
  folders.insert(name);
  return true;
}

std::string FakePlatform::GetFileSecurityW(const std::wstring& path) {
  calls.push_back("GetFileSecurityW(" + Narrow(path) + ")");
  const std::wstring name = LongPath(path);
  if (!FolderExists(name) && !files.count(name)) return std::string();
  const std::string descriptor = "descriptor " + std::to_string(descriptors_.size() + 1);
  descriptors_[descriptor] = name;
  return descriptor;
}

bool FakePlatform::DuplicateToken(KernelHandle token, KernelHandle& duplicate) {
  calls.push_back("DuplicateToken(" + Hex(token) + ")");
  // The token must have been opened for duplication.
  if (token != kToken || !(tokenAccess_ & win::kTokenDuplicate)) return false;
  duplicate = kImpersonationToken;
  return true;
}

bool FakePlatform::AccessCheck(const std::string& securityDescriptor, KernelHandle token,
                               std::uint32_t desiredAccess, bool& granted) {
  calls.push_back("AccessCheck(" + securityDescriptor + ", " + Hex(token) + ", " +
                  Hex(desiredAccess) + ")");
  const auto described = descriptors_.find(securityDescriptor);
  if (token != kImpersonationToken || described == descriptors_.end()) return false;
  granted = !(desiredAccess & win::kFileAddFile) || MayCreate(described->second + L"\\x");
  return true;
}

std::wstring FakePlatform::SHGetKnownFolderPath_RoamingAppData(std::uint32_t flags) {
  calls.push_back("SHGetKnownFolderPath(RoamingAppData, " + Hex(flags) + ")");
  if (roamingAppData.empty()) return std::wstring();
  if (flags & win::kKfFlagCreate) folders.insert(roamingAppData);
  // Without the flag the system checks that the folder is there.
  return FolderExists(roamingAppData) ? roamingAppData : std::wstring();
}

std::wstring FakePlatform::GetFinalPathNameByHandleW(KernelHandle file) {
  const auto open = openFiles.find(file);
  calls.push_back("GetFinalPathNameByHandleW(" +
                  (open != openFiles.end() ? Narrow(open->second.path) : Hex(file)) + ")");
  if (open == openFiles.end()) return Fail(6u /* ERROR_INVALID_HANDLE */, std::wstring());
  return L"\\\\?\\" + open->second.path;
}

std::uint32_t FakePlatform::GetLastError() { return lastError; }

void FakePlatform::Sleep(std::uint32_t milliseconds) {
  calls.push_back("Sleep(" + std::to_string(milliseconds) + ")");
  sleptMilliseconds += milliseconds;
}

std::uint32_t FakePlatform::GetACP() {
  calls.push_back("GetACP");
  return acp;
}

AnsiText FakePlatform::WideCharToMultiByte(std::uint32_t codePage, std::uint32_t flags,
                                           const std::wstring& text) {
  calls.push_back("WideCharToMultiByte(" + std::to_string(codePage) + ", " + Hex(flags) + ", " +
                  Narrow(text) + ")");
  return profile::ToAnsi(codePage, flags, text);
}

std::wstring FakePlatform::MultiByteToWideChar(std::uint32_t codePage, std::uint32_t flags,
                                               const std::string& bytes) {
  calls.push_back("MultiByteToWideChar(" + std::to_string(codePage) + ", " + Hex(flags) + ", " +
                  profile::Printable(bytes) + ")");
  // The flags are recorded but have no effect on the conversion, unlike in WideCharToMultiByte,
  // which passes them on.
  return profile::FromAnsi(codePage, bytes);
}

void FakePlatform::ReleaseCapture() { calls.push_back("ReleaseCapture"); }

std::intptr_t FakePlatform::SendMessageW(WindowHandle window, unsigned message,
                                         std::uintptr_t wParam, std::intptr_t lParam) {
  // Nothing is dispatched; the line is the only effect. A negative lParam is widened before
  // printing, so -1 reads as sixteen F digits.
  calls.push_back("SendMessageW(" + Hex(window) + ", " + Hex(message) + ", " + Hex(wParam) + ", " +
                  Hex(static_cast<std::uint64_t>(lParam)) + ")");
  return 0;
}

bool FakePlatform::PlaySoundW(const wchar_t* name, ModuleHandle module, std::uint32_t flags) {
  // A null name must not reach Narrow, which would build a string from it. The module is left out
  // when zero, so a call with no name and no flags reads "PlaySoundW(NULL, 0x0)".
  calls.push_back("PlaySoundW(" + (name ? Narrow(name) : std::string("NULL")) + ", " +
                  (module ? Hex(module) + ", " : std::string()) + Hex(flags) + ")");
  return playSoundSucceeds;
}

bool FakePlatform::PlaySoundW_Memory(const std::string& wave, std::uint32_t flags) {
  calls.push_back("PlaySoundW(<" + std::to_string(wave.size()) + " bytes>, " + Hex(flags) + ")");
  playedFromMemory = wave;
  return playSoundSucceeds;
}

OpenFileResult FakePlatform::GetOpenFileNameW(const OpenFileName& ofn) {
  openFileRequests.push_back(ofn);
  calls.push_back("GetOpenFileNameW(" + Hex(ofn.owner) + ", " + Narrow(ofn.file) + ")");
  if (openFileAnswers.empty()) return OpenFileResult{};
  std::optional<std::wstring> answer = std::move(openFileAnswers.front());
  openFileAnswers.pop_front();
  // A cancelled dialog has still used up its place in the script, so the next request gets the
  // following answer.
  if (!answer) return OpenFileResult{};
  return OpenFileResult{true, std::move(*answer)};
}

std::intptr_t FakePlatform::ShellExecuteW(WindowHandle owner, const std::wstring& operation,
                                          const std::wstring& file, const std::wstring& parameters,
                                          const std::wstring& directory, int showCommand) {
  shellExecutes.push_back({owner, operation, file, parameters, directory, showCommand});
  calls.push_back("ShellExecuteW(" + Hex(owner) + ", " + Narrow(operation) + ", " + Narrow(file) +
                  ", " + Narrow(parameters) + ", " + Narrow(directory) + ", " +
                  std::to_string(showCommand) + ")");
  return shellExecuteResult;
}

bool FakePlatform::MessageBeep(unsigned type) {
  calls.push_back("MessageBeep(" + Hex(type) + ")");
  return true;
}

std::int32_t FakePlatform::CoInitializeEx(std::uint32_t coInit) {
  calls.push_back("CoInitializeEx(" + Hex(coInit) + ")");
  const bool already = comInitialised;
  comInitialised = true;
  return already ? 1 : 0;  // S_FALSE, S_OK
}

void FakePlatform::OutputDebugStringW(const std::wstring& text) {
  calls.push_back("OutputDebugStringW(" + Narrow(text) + ")");
}

}  // namespace nf::test
