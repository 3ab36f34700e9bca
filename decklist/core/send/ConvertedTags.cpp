// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/ConvertedTags.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/AnsiPathParts.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {
namespace {

// The formats whose tags the tag library reads (a WAV file's it does not).
constexpr std::array<std::string_view, 5> kTaggedByLibrary{".MP1", ".MP2", ".MP3", ".OGG", ".WMA"};

bool LibraryReadsTagsOf(const AnsiPath& source) {
  const std::string extension = platform::UpperCaseAscii(source.Extension());
  return std::find(kTaggedByLibrary.begin(), kTaggedByLibrary.end(), extension) != kTaggedByLibrary.end();
}

bool HasTags(const TrackTags& tags) {
  return !tags.title.empty() || !tags.artist.empty() || !tags.album.empty() || (tags.track != "0" && !tags.track.empty());
}

}  // namespace

TrackTags ToTrackTags(const convert::SourceTags& source) {
  TrackTags tags;
  tags.title = platform::Utf8ToAnsiLossy(source.title);
  tags.artist = platform::Utf8ToAnsiLossy(source.artist);
  tags.album = platform::Utf8ToAnsiLossy(source.album);
  // A track number is always written: the tag library takes the text as a
  // number, and "0" is how a tagged file says it has none.
  tags.track = std::to_string(source.track > 0 ? source.track : 0);
  return tags;
}

std::optional<TrackTags> ReadTagsToCarry(const TagLibrarySession& tags, const std::filesystem::path& source,
                                         const AnsiPath& sourcePath) {
  if (!sourcePath.Empty() && LibraryReadsTagsOf(sourcePath)) {
    const TagReadResult read = tags.Read(sourcePath);
    // A stream the library refuses (Opus in ".ogg") goes to TagLib.
    if (read.status == TagReadStatus::kRead) {
      const TrackInfo& info = read.info;
      return TrackTags{info.title, info.artist, info.album, info.track.empty() ? "0" : info.track};
    }
  }
  const auto read = convert::ReadSourceTags(source);
  if (!read) return std::nullopt;
  return ToTrackTags(*read);
}

CarriedTags CarrySourceTags(const TagLibrarySession& tags, const std::filesystem::path& source,
                            const AnsiPath& sourcePath, const AnsiPath& target) {
  const std::optional<TrackTags> read = ReadTagsToCarry(tags, source, sourcePath);
  if (!read) return {false, "the source's tags could not be read"};
  if (!HasTags(*read)) return {};  // nothing to carry: the new file stays untagged
  const SaveResult saved = tags.Write(target, *read);
  if (saved.Saved()) return {};
  return {true, saved.error.empty() ? "the tags could not be written" : "the tags could not be written: " + saved.error};
}

}  // namespace decklist::core::send
