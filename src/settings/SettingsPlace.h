#pragma once

#include <string>

#include "platform/Platform.h"

// Where the settings file lives. Beside the executable, named after it (IniPath), whenever a
// file of that name is there or the folder lets the user create one: a copy carried on a
// stick or unpacked anywhere writable keeps its settings with it. An executable in a folder
// the user may not write (under "Program Files" for a standard user, which Windows does not
// redirect for a program with a manifest) keeps them in the user's application-data folder,
// as "Nightfold\<the executable's long name>.ini", in the same format. A settings file that is
// beside the executable but refuses writing stays the one: its save tells the user, who can
// mend it.
namespace nf::settings {

// The settings file of the running executable, chosen as above. When the application-data
// folder cannot be had or cannot hold ours, the file beside the executable, whose save then
// says that it cannot be written.
std::wstring ChooseIniPath(Platform& platform);

// Whether the calling user may create a file in `folder`, asked of the folder's permissions
// for the user's token, so that nothing is made in it to find out; true when that cannot be
// asked.
bool FolderTakesNewFile(Platform& platform, const std::wstring& folder);

}  // namespace nf::settings
