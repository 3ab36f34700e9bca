#include "infra/convert/SourceTags.h"

#include <taglib/fileref.h>
#include <taglib/infotag.h>
#include <taglib/tag.h>
#include <taglib/wavfile.h>

#include <climits>
#include <system_error>

namespace decklist::convert {
namespace {

// TagLib gives a WAV file's ID3v2 tag as its tag; most WAV files carry a
// RIFF INFO list instead (ffmpeg writes one), read here when there is no ID3v2.
const TagLib::Tag* TagOf(const TagLib::FileRef& file) {
  auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file.file());
  if (wav != nullptr && !wav->hasID3v2Tag() && wav->hasInfoTag()) return wav->InfoTag();
  return file.tag();
}

}  // namespace

std::optional<SourceTags> ReadSourceTags(const std::filesystem::path& path) {
  // TagLib would block on a FIFO.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const TagLib::FileRef file(path.c_str(), false);
  if (file.isNull()) return std::nullopt;
  const TagLib::Tag* tag = TagOf(file);
  if (tag == nullptr) return std::nullopt;
  SourceTags tags;
  tags.title = tag->title().to8Bit(true);
  tags.artist = tag->artist().to8Bit(true);
  tags.album = tag->album().to8Bit(true);
  tags.track = tag->track() > INT_MAX ? 0 : static_cast<int>(tag->track());
  return tags;
}

}  // namespace decklist::convert
