#include "core/import/PlsReader.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>

#include "core/import/CaselessAscii.h"
#include "core/import/DurationText.h"
#include "core/import/TextLines.h"
#include "platform/AsciiText.h"

namespace decklist::desktop {
namespace {

// What the keys of one entry number said, as long as the section is read.
struct PlsSlot {
  std::optional<std::string_view> file;
  std::size_t fileLine = 0;
  std::optional<std::string_view> title;
  std::optional<std::chrono::milliseconds> length;
};

// The N of "File12": decimal digits only.
std::optional<std::uint32_t> ParseEntryNumber(std::string_view digits) {
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// Files a "KeyN=value" line into its slot; other keys are passed over.
// False when it would open more slots than a list may have entries.
bool TakeKey(std::string_view key, std::string_view value, std::size_t line, std::map<std::uint32_t, PlsSlot>& slots) {
  enum class Field { File, Title, Length };
  struct Prefix {
    std::string_view name;
    Field field;
  };
  static constexpr Prefix kPrefixes[] = {{"File", Field::File}, {"Title", Field::Title}, {"Length", Field::Length}};
  for (const Prefix& prefix : kPrefixes) {
    if (!StartsWithCaseless(key, prefix.name)) continue;
    const auto number = ParseEntryNumber(key.substr(prefix.name.size()));
    if (!number) return true;
    if (!slots.contains(*number) && slots.size() == kMaxPlaylistEntries) return false;
    PlsSlot& slot = slots[*number];
    switch (prefix.field) {
      case Field::File:
        slot.file = value;
        slot.fileLine = line;
        break;
      case Field::Title:
        slot.title = value;
        break;
      case Field::Length:
        slot.length = ParseSecondsText(value);
        break;
    }
    return true;
  }
  return true;
}

}  // namespace

ParseResult ParsePls(std::string_view bytes) {
  const auto [encoding, body] = OpenPlaylistText(bytes, std::nullopt);
  LineReader lines(body);

  bool inPlaylist = false;
  bool sawPlaylist = false;
  std::map<std::uint32_t, PlsSlot> slots;
  while (const auto line = lines.Next()) {
    const std::string_view text = platform::TrimControlAndSpace(line->text);
    if (text.empty() || text.front() == ';' || text.front() == '#') continue;
    if (text.front() == '[') {
      inPlaylist = EqualsCaseless(text, "[playlist]");
      sawPlaylist = sawPlaylist || inPlaylist;
      continue;
    }
    const auto equals = text.find('=');
    if (!inPlaylist || equals == std::string_view::npos) continue;
    if (!TakeKey(platform::TrimControlAndSpace(text.substr(0, equals)),
                 platform::TrimControlAndSpace(text.substr(equals + 1)), line->number, slots)) {
      return ReadFailure{ReadError::TooManyEntries, line->number, 0};
    }
  }
  if (lines.Failure()) return *lines.Failure();
  if (!sawPlaylist) return ReadFailure{ReadError::Malformed, 0, 0};

  ParsedPlaylist list;
  for (const auto& [number, slot] : slots) {
    if (!slot.file || slot.file->empty()) continue;  // a title or length with no file names nothing
    RawEntry entry = RawEntryFromBytes(*slot.file, slot.fileLine, encoding);
    if (slot.title && !slot.title->empty()) entry.title = DecodeTextLossy(*slot.title, encoding);
    entry.duration = slot.length;
    list.entries.push_back(std::move(entry));
  }
  return list;
}

}  // namespace decklist::desktop
