#include "core/send/ConvertedTags.h"

#include "platform/AnsiText.h"

namespace decklist::send {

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

std::string CarrySourceTags(const TagLibrarySession& tags, const std::filesystem::path& source,
                            const std::string& playerPath) {
  const auto read = convert::ReadSourceTags(source);
  if (!read) return "the source's tags could not be read";
  if (*read == convert::SourceTags{}) return {};  // nothing to carry: the new file stays untagged
  const SaveResult saved = tags.Write(playerPath, ToTrackTags(*read));
  if (saved.Saved()) return {};
  return saved.error.empty() ? "the tags could not be written" : "the tags could not be written: " + saved.error;
}

}  // namespace decklist::send
