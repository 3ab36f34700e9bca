// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/DesktopM3uWriter.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "core/import/TextEncoding.h"
#include "platform/AsciiText.h"
#include "platform/FileReplacement.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {
namespace {

// Builds the complete M3U8 text in memory, then puts it on disk through a replacement file.
// RenderDesktopM3u8 checks the name and each entry as it appends and stops at the first refusal,
// so WriteDesktopM3u8 touches the disk only with a finished text. Titles and names are cleaned by
// OneLine, while paths are refused instead. The cast here keeps UTF-8 bytes from 0x80 up from
// counting as negative and so as controls.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// A display text on one line: control characters (line breaks among them)
// become blanks.
std::string OneLine(std::string_view text) {
  // Trimming comes first, so controls at the ends vanish; inside, each becomes one blank: "a\r\nb"
  // gives "a", two blanks, "b".
  std::string line(platform::TrimControlAndSpace(text));
  std::replace_if(line.begin(), line.end(), IsControl, ' ');
  return line;
}

// A path can't be cleaned like a title, since a changed byte would name another file; even a tab
// refuses it.
bool IsWritablePath(const std::filesystem::path& path) {
  const std::string& text = path.native();
  return path.is_absolute() && IsValidUtf8(text) && std::none_of(text.begin(), text.end(), IsControl);
}

// Halves round up: 1499 ms gives 1, 1500 ms gives 2. Negative durations become -1, the mark for an
// unknown length.
long long RoundedSeconds(std::chrono::milliseconds duration) {
  return duration.count() < 0 ? -1 : (duration.count() + 500) / 1000;
}

}  // namespace

ExportResult RenderDesktopM3u8(std::string_view listName, std::span<const PlaylistEntry> entries,
                               std::string& content) {
  content.clear();
  if (!IsValidUtf8(listName)) return {ExportStatus::InvalidName, 0, 0};
  content = "#EXTM3U\n";
  if (const std::string name = OneLine(listName); !name.empty()) content += "#PLAYLIST:" + name + "\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const PlaylistEntry& entry = entries[i];
    if (!IsWritablePath(entry.path) || (entry.title && !IsValidUtf8(*entry.title))) {
      content.clear();
      return {ExportStatus::InvalidEntry, i, 0};
    }
    // Either part may be missing: a title alone is written with -1, a duration alone with nothing
    // after the comma.
    if (entry.title || entry.duration) {
      const long long seconds = entry.duration ? RoundedSeconds(*entry.duration) : -1;
      content += "#EXTINF:" + std::to_string(seconds) + "," + OneLine(entry.title.value_or("")) + "\n";
    }
    content += entry.path.native() + "\n";
  }
  return {ExportStatus::Written, 0, 0};
}

ExportResult WriteDesktopM3u8(const std::filesystem::path& out, std::string_view listName,
                              std::span<const PlaylistEntry> entries) {
  std::string content;
  if (const ExportResult rendered = RenderDesktopM3u8(listName, entries, content); !rendered.Written()) return rendered;
  auto replacement = platform::FileReplacement::BeginWritingNative(out);
  if (!replacement) return {ExportStatus::CannotCreate, 0, errno};
  // Commit runs only after a full write, so a short write never replaces the destination.
  if (!replacement->Temporary().Write(content) || !replacement->Commit()) {
    return {ExportStatus::WriteFailed, 0, errno};
  }
  return {ExportStatus::Written, 0, 0};
}

}  // namespace decklist::core::desktop
