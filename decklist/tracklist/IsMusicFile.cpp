#include "IsMusicFile.h"

#include <array>

namespace decklist {

namespace {
constexpr std::array<std::string_view, 3> kMusicExtensions{".MP3", ".WMA", ".OGG"};

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

// A dot is never the second byte of a GBK character, and an extension that
// matches is pure ASCII, so a plain byte search decides exactly: a suffix
// holding a backslash or colon can't equal any of the three.
bool IsMusicFile(std::string_view pathAnsi) {
  const size_t dot = pathAnsi.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = pathAnsi.substr(dot);
  for (std::string_view music : kMusicExtensions) {
    if (extension.size() != music.size()) continue;
    bool same = true;
    for (size_t i = 0; i < music.size() && same; ++i) same = AsciiUpper(extension[i]) == music[i];
    if (same) return true;
  }
  return false;
}

}  // namespace decklist
