// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TOggVorbis: properties and comments of an Ogg Vorbis file, and the writer
// of its comment header. No operation throws: a file that cannot be opened
// is a false result, which FileOpenFailed() tells apart from a file that is
// not Ogg Vorbis.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ByteSource.h"
#include "OggFileInfo.h"
#include "OggTags.h"
#include "VorbisComment.h"

namespace trackmeta {

class TOggVorbis {
 public:
  // Resets every property, then reads the file; false (properties reset)
  // when it cannot be opened or is not an Ogg Vorbis file.
  // With `identity`, stores there the identity of the file read.
  bool ReadFromFile(std::string_view fileName, ReadIdentity* identity = nullptr);
  // The same on bytes in hand.
  bool ReadFromSource(ByteSource& source);

  // Rewrites the file's comment header from the tag properties (only what
  // differs from the file's values) and lays the header pages out anew for
  // whatever size the packet has; true only when the file was replaced by
  // its rewritten form. The file is opened once: what is read and what is
  // replaced is that one file.
  bool SaveTag(std::string_view fileName);

  // True when the last ReadFromFile or SaveTag found no file it could open.
  bool FileOpenFailed() const { return fileOpenFailed_; }

  uint32_t FileSize() const { return fileSize_; }
  uint8_t Channels() const { return channels_; }
  // The low 16 bits of the stream's rate.
  uint16_t SampleRate() const { return sampleRate_; }
  // kbit/s, from the identification header.
  uint16_t BitRateNominal() const { return bitRateNominal_; }
  // The last granule position, all 64 bits: long streams pass 2^32 samples.
  uint64_t Samples() const { return samples_; }
  uint32_t ID3v2Size() const { return id3v2Size_; }
  const std::string& Title() const { return tags_.Title; }
  const std::string& Artist() const { return tags_.Artist; }
  const std::string& Album() const { return tags_.Album; }
  uint16_t Track() const { return tags_.Track; }
  const std::string& Date() const { return tags_.Date; }
  const std::string& Genre() const { return tags_.Genre; }
  const std::string& Comment() const { return tags_.Comment; }
  // The other comment fields as NAME=VALUE items, one NUL between two.
  const std::string& ExtraFields() const;

  double Duration() const { return duration_; }  // seconds
  uint16_t BitRate() const { return bitRate_; }  // kbit/s, average over the whole file
  bool Valid() const;

  // The values SaveTag writes (ANSI texts).
  void SetTitle(std::string_view value) { tags_.Title = value; }
  void SetArtist(std::string_view value) { tags_.Artist = value; }
  void SetAlbum(std::string_view value) { tags_.Album = value; }
  void SetTrack(uint16_t value) { tags_.Track = value; }
  void SetDate(std::string_view value) { tags_.Date = value; }
  void SetGenre(std::string_view value) { tags_.Genre = value; }
  void SetComment(std::string_view value) { tags_.Comment = value; }
  void SetExtraFields(std::string_view value) {
    tags_.ExtraFields = value;
    storedExtras_.clear();
  }

 private:
  uint32_t fileSize_ = 0;
  uint8_t channels_ = 0;
  uint16_t sampleRate_ = 0;
  uint16_t bitRateNominal_ = 0;
  uint64_t samples_ = 0;
  uint32_t id3v2Size_ = 0;
  // Derived from the properties above when they are read.
  double duration_ = 0;
  uint16_t bitRate_ = 0;
  // ExtraFields is made from storedExtras_ when first asked for.
  mutable ogg::TOggTags tags_;
  bool fileOpenFailed_ = false;
  // The other fields as read, their stored names and values, each as a
  // 32-bit length and its bytes; decoded into ExtraFields only when
  // something asks, since an open does not.
  mutable std::string storedExtras_;
  // The values of the known fields with a fallback, and of the track
  // number, as read (ANSI), kept from one read to the next for their
  // buffers.
  std::array<std::string, ogg::kKnownFieldCount> fieldValues_;
  // The headers of the stream's start as read; kept so that a read fills
  // them in place rather than clearing a fresh copy first.
  ogg::OggStreamStart start_;
  // The native path and block cache of the file reads.
  ReadBuffers buffers_;

  void Reset();
  void DeriveDurationAndBitRate();
};

}  // namespace trackmeta
