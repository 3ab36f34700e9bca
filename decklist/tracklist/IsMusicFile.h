#pragma once
#include <string_view>

namespace decklist {

// True when the path's extension (from its last dot, with no backslash or
// colon after it), ASCII letters in capitals, is ".MP3", ".WMA" or ".OGG".
bool IsMusicFile(std::string_view pathAnsi);

}  // namespace decklist
