// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/SourceTags.h"

#include <taglib/fileref.h>
#include <taglib/infotag.h>
#include <taglib/tag.h>
#include <taglib/wavfile.h>

#include <climits>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/AnsiText.h"

namespace decklist::infra::convert {
namespace {

// A RIFF INFO list holds text in whatever code page its writer used: UTF-8
// (ffmpeg) or the writer's system code page, GBK on the Chinese systems the
// player is sold for. TagLib takes it for UTF-8 alone and garbles the rest.
class InfoTextInUtf8OrGbk : public TagLib::RIFF::Info::StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override {
    const std::string_view bytes(data.data(), data.size());
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    if (platform::Utf8ToUtf16(text)) return TagLib::String(std::string(text), TagLib::String::UTF8);
    if (const auto fromGbk = platform::AnsiToUtf8(text)) return TagLib::String(*fromGbk, TagLib::String::UTF8);
    return TagLib::String(std::string(text), TagLib::String::Latin1);
  }
};

void ReadInfoTextAsUtf8OrGbk() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    static const InfoTextInUtf8OrGbk handler;
    TagLib::RIFF::Info::Tag::setStringHandler(&handler);
  });
}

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
  ReadInfoTextAsUtf8OrGbk();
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

}  // namespace decklist::infra::convert
