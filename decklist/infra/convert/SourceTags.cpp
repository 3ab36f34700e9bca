#include "infra/convert/SourceTags.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <climits>
#include <system_error>

namespace decklist::convert {

std::optional<SourceTags> ReadSourceTags(const std::filesystem::path& path) {
  // TagLib would block on a FIFO.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const TagLib::FileRef file(path.c_str(), false);
  if (file.isNull() || file.tag() == nullptr) return std::nullopt;
  const TagLib::Tag& tag = *file.tag();
  SourceTags tags;
  tags.title = tag.title().to8Bit(true);
  tags.artist = tag.artist().to8Bit(true);
  tags.album = tag.album().to8Bit(true);
  tags.track = tag.track() > INT_MAX ? 0 : static_cast<int>(tag.track());
  return tags;
}

}  // namespace decklist::convert
