#pragma once
// Replacing a file's contents without ever leaving it cut or empty.
#include <string_view>

namespace decklist {

// Writes `bytes` into a temporary file created exclusively beside the target
// (never through a link), flushes it to the device, gives it the target's
// mode and renames it over the target; a symbolic link is saved through to
// the file it names. On any failure the target is untouched and no temporary
// file is left. The path is ANSI (GBK) with a drive letter or absolute.
bool ReplaceFileContents(std::string_view ansiPath, std::string_view bytes);

}  // namespace decklist
