// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/M3uReader.h"

#include "core/import/CaselessAscii.h"
#include "core/import/DurationText.h"
#include "core/import/TextLines.h"
#include "platform/AsciiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {
namespace {

// Reads M3U text in one pass, line by line, once OpenPlaylistText has settled the encoding. Title
// and duration from an #EXTINF line wait in `pending` until the next location line takes them. Too
// many entries or a failure of the line reader gives up the whole list, not just the entry.
constexpr std::string_view kExtInf = "#EXTINF:";
constexpr std::string_view kPlaylistName = "#PLAYLIST:";

struct ExtInf {
  std::optional<std::string> title;
  std::optional<std::chrono::milliseconds> duration;
};

// "#EXTINF:241,Artist - Title"; attributes some players put after the number
// ("#EXTINF:241 tvg-id=x,Title") are passed over.
ExtInf ParseExtInf(std::string_view line, TextEncoding encoding) {
  // The caller has already matched the prefix, so the line is long enough for this cut.
  const std::string_view rest = line.substr(kExtInf.size());
  const auto comma = rest.find(',');
  // With no comma, `comma` is npos and this takes all of `rest`, so the duration is still read.
  // Only the first comma splits, so a title keeps its own commas.
  const std::string_view numberAndAttributes = rest.substr(0, comma);
  ExtInf info;
  info.duration = ParseSecondsText(numberAndAttributes.substr(0, numberAndAttributes.find_first_of(" \t")));
  if (comma != std::string_view::npos) {
    const std::string_view title = platform::TrimControlAndSpace(rest.substr(comma + 1));
    if (!title.empty()) info.title = DecodeTextLossy(title, encoding);
  }
  return info;
}

}  // namespace

ParseResult ParseM3u(std::string_view bytes, std::optional<TextEncoding> encoding) {
  const auto [textEncoding, body] = OpenPlaylistText(bytes, encoding);
  LineReader lines(body);
  ParsedPlaylist list;
  ExtInf pending;
  while (const auto line = lines.Next()) {
    const std::string_view text = platform::TrimControlAndSpace(line->text);
    if (text.empty()) continue;
    if (text.front() == '#') {
      if (StartsWithCaseless(text, kExtInf)) {
        // A second #EXTINF before a location replaces the first entirely; other "#" lines leave
        // `pending` alone.
        pending = ParseExtInf(text, textEncoding);
      } else if (StartsWithCaseless(text, kPlaylistName)) {
        const std::string_view name = platform::TrimControlAndSpace(text.substr(kPlaylistName.size()));
        if (!name.empty()) list.name = DecodeTextLossy(name, textEncoding);
      }
      continue;
    }
    // Checked before adding, so a list of exactly kMaxPlaylistEntries is accepted and the next
    // location fails.
    if (list.entries.size() == kMaxPlaylistEntries) return ReadFailure{ReadError::TooManyEntries, line->number, 0};
    RawEntry entry = RawEntryFromBytes(text, line->number, textEncoding);
    entry.title = std::move(pending.title);
    entry.duration = pending.duration;
    // Without this reset, a location with no #EXTINF of its own would inherit the previous
    // duration.
    pending = {};
    list.entries.push_back(std::move(entry));
  }
  // The loop also ends when the reader fails, so a partial list must be ruled out here.
  if (lines.Failure()) return *lines.Failure();
  return list;
}

}  // namespace decklist::core::desktop
