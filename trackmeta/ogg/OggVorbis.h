#pragma once
// TOggVorbis: properties and comments of an Ogg Vorbis file, and the writer
// of its comment header.
#include <cstdint>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace trackmeta::ogg {

// The comment values a save writes (ANSI texts).
struct TOggTags {
  std::string Title;
  std::string Artist;
  std::string Album;
  uint16_t Track = 0;
  std::string Date;
  std::string Genre;
  std::string Comment;
  std::string ExtraFields;  // NAME=VALUE items separated by one NUL each
};

class TOggVorbis : public TOggTags {
 public:
  uint32_t FileSize = 0;
  uint8_t Channels = 0;
  uint16_t SampleRate = 0;      // low 16 bits of the stream's rate
  uint16_t BitRateNominal = 0;  // kbit/s
  uint64_t Samples = 0;  // 64 bits: long streams pass 2^32 samples
  uint32_t ID3v2Size = 0;

  // Resets every property, then reads the file; false (properties reset)
  // when it is not an Ogg Vorbis file. Throws EFOpenError when the file
  // cannot be opened.
  bool ReadFromFile(std::string_view ansiPath);
  bool ReadFromSource(ByteSource& source);

  // Rewrites the file's comment header from the tag properties (only what
  // differs from the file's values) and lays the header pages out anew for
  // whatever size the packet has; true only when the file was replaced by
  // its rewritten form.
  bool SaveTag(std::string_view ansiPath) const;

  double Duration() const;  // seconds
  uint16_t BitRate() const;  // kbit/s, average over the whole file
  bool Valid() const;
};

}  // namespace trackmeta::ogg
