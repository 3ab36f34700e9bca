// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/PlsReader.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>

#include "core/import/CaselessAscii.h"
#include "core/import/DurationText.h"
#include "core/import/TextLines.h"
#include "platform/AsciiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core::desktop {
namespace {

// What the keys of one entry number said, as long as the section is read.
struct PlsSlot {
  std::optional<std::string_view> file;
  std::size_t fileLine = 0;
  std::string_view fileLineText;
  std::optional<std::string_view> title;
  std::optional<std::chrono::milliseconds> length;
};

// The entries of the [playlist] section as its lines are read: by number, and
// the "File" lines that name no entry of their own.
class PlsSection {
 public:
  explicit PlsSection(TextEncoding encoding) : encoding_(encoding) {}

  // Files a "KeyN=value" line into its slot; other keys are passed over.
  // False when it would hold more entries than a list may have.
  bool TakeKey(std::string_view key, std::string_view value, const TextLine& line);
  ParsedPlaylist Finish() &&;

 private:
  void Refuse(std::size_t line, std::string_view text, UnresolvedReason reason) {
    list_.refused.push_back({line, DecodeTextLossy(text, encoding_), reason});
  }
  bool Full() const { return slots_.size() + list_.refused.size() >= kMaxPlaylistEntries; }

  TextEncoding encoding_;
  std::map<std::uint32_t, PlsSlot> slots_;
  ParsedPlaylist list_;
};

// The N of "File12": decimal digits only, or why it is none.
std::variant<std::uint32_t, UnresolvedReason> ParseEntryNumber(std::string_view digits) {
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return UnresolvedReason::MalformedKey;
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (end != digits.data() + digits.size()) return UnresolvedReason::MalformedKey;
  if (error == std::errc::result_out_of_range) return UnresolvedReason::NumberTooLarge;
  if (error != std::errc()) return UnresolvedReason::MalformedKey;
  return number;
}

bool PlsSection::TakeKey(std::string_view key, std::string_view value, const TextLine& line) {
  enum class Field { File, Title, Length };
  struct Prefix {
    std::string_view name;
    Field field;
  };
  static constexpr Prefix kPrefixes[] = {{"File", Field::File}, {"Title", Field::Title}, {"Length", Field::Length}};
  for (const Prefix& prefix : kPrefixes) {
    if (!StartsWithCaseless(key, prefix.name)) continue;
    const auto number = ParseEntryNumber(key.substr(prefix.name.size()));
    const std::string_view lineText = platform::TrimControlAndSpace(line.text);
    if (const auto* reason = std::get_if<UnresolvedReason>(&number)) {
      // A title or length that numbers nothing names no file; a file line must not vanish.
      if (prefix.field != Field::File) return true;
      if (Full()) return false;
      Refuse(line.number, lineText, *reason);
      return true;
    }
    const std::uint32_t slotNumber = std::get<std::uint32_t>(number);
    if (!slots_.contains(slotNumber) && Full()) return false;
    PlsSlot& slot = slots_[slotNumber];
    switch (prefix.field) {
      case Field::File:
        if (slot.file) {
          if (Full()) return false;
          Refuse(slot.fileLine, slot.fileLineText, UnresolvedReason::RepeatedNumber);
        }
        slot.file = value;
        slot.fileLine = line.number;
        slot.fileLineText = lineText;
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

ParsedPlaylist PlsSection::Finish() && {
  for (const auto& [number, slot] : slots_) {
    if (!slot.file) continue;  // a title or length with no file names nothing
    if (slot.file->empty()) {
      Refuse(slot.fileLine, slot.fileLineText, UnresolvedReason::NoLocation);
      continue;
    }
    RawEntry entry = RawEntryFromBytes(*slot.file, slot.fileLine, encoding_);
    if (slot.title && !slot.title->empty()) entry.title = DecodeTextLossy(*slot.title, encoding_);
    entry.duration = slot.length;
    list_.entries.push_back(std::move(entry));
  }
  return std::move(list_);
}

}  // namespace

ParseResult ParsePls(std::string_view bytes) {
  const auto [encoding, body] = OpenPlaylistText(bytes, std::nullopt);
  LineReader lines(body);

  bool inPlaylist = false;
  bool sawPlaylist = false;
  PlsSection section(encoding);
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
    if (!section.TakeKey(platform::TrimControlAndSpace(text.substr(0, equals)),
                         platform::TrimControlAndSpace(text.substr(equals + 1)), *line)) {
      return ReadFailure{ReadError::TooManyEntries, line->number, 0};
    }
  }
  if (lines.Failure()) return *lines.Failure();
  if (!sawPlaylist) return ReadFailure{ReadError::Malformed, 0, 0};
  return std::move(section).Finish();
}

}  // namespace decklist::core::desktop
