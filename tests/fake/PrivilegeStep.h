#pragma once

#include <string>
#include <vector>

namespace nf::test {

// The calls by which the program enables the shut-down privilege on the NT family, as the
// fake records them: TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY (0x28), one entry with
// SE_PRIVILEGE_ENABLED (2), a 16-byte buffer for the previous state.
inline const std::vector<std::string> kPrivilegeStep = {
    "GetVersionExA",
    "GetCurrentProcess",
    "OpenProcessToken(0xFFFF, 0x28)",
    "LookupPrivilegeValueA(NULL, SeShutdownPrivilege)",
    "AdjustTokenPrivileges(0x70, FALSE, count 1 luid 19 attr 2, 16, buffer, len=0)",
    "CloseHandle(0x70)",
};

}  // namespace nf::test
