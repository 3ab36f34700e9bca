/*
 * Finds the last dot of the path's final component in one pass, then matches the text from there
 * against a fixed list.
 */
#include "IsMusicFile.h"

#include <array>
#include <string>

#include "platform/AsciiText.h"

namespace decklist {

bool IsMusicFile(std::string_view pathAnsi) {
  // Scan by GBK character: a second byte may look like '\' but is no separator.
  size_t dot = std::string_view::npos;
  for (size_t i = 0; i < pathAnsi.size(); ++i) {
    const auto byte = static_cast<unsigned char>(pathAnsi[i]);
    if (byte >= 0x81 && byte <= 0xFE) {
      // A lead byte at the very end only moves i past the size, ending the loop.
      ++i;
    } else if (byte == '.') {
      dot = i;
    } else if (byte == '\\' || byte == ':') {
      // Drops a folder's dot: "T:\a.mp3\b" returns false.
      dot = std::string_view::npos;
    }
  }
  if (dot == std::string_view::npos) return false;
  // The dot is kept, so "a.b.mp3" gives ".MP3".
  const std::string extension = platform::UpperCaseAscii(pathAnsi.substr(dot));
  static constexpr std::array<std::string_view, 3> kMusic = {".MP3", ".WMA", ".OGG"};
  for (std::string_view music : kMusic) {
    if (extension == music) return true;
  }
  return false;
}

}  // namespace decklist
