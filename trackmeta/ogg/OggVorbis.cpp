// SPDX-License-Identifier: GPL-3.0-or-later
#include "OggVorbis.h"

#include <cmath>
#include <limits>
#include <optional>

#include "Bytes.h"
#include "OggFileInfo.h"
#include "OggSave.h"
#include "VorbisComment.h"
#include "platform/AnsiFile.h"

namespace trackmeta {
namespace {

constexpr size_t kChannelsOffset = 11;
constexpr size_t kSampleRateOffset = 12;
constexpr size_t kNominalBitRateOffset = 20;
constexpr double kMinValidDuration = 0.1;
constexpr int kMaxValidChannels = 6;

// Rounds to the nearest integer, halves to even, and keeps the low 16 bits.
uint16_t RoundToLow16(double value) {
  const double rounded = std::nearbyint(value);
  constexpr double kLimit = 9.0e18;  // inside int64_t; values this far out are nonsense anyway
  if (!(rounded > -kLimit && rounded < kLimit)) return 0;
  return static_cast<uint16_t>(static_cast<int64_t>(rounded));
}

}  // namespace

bool TOggVorbis::ReadFromFile(std::string_view fileName, ReadIdentity* identity) {
  *this = TOggVorbis{};
  std::optional<FileByteSource> source = FileByteSource::Open(fileName, ogg::kReadCacheSize);
  if (identity != nullptr) *identity = source ? source->Identity() : std::nullopt;
  if (!source) {
    fileOpenFailed_ = true;
    return false;
  }
  return ReadFromSource(*source);
}

bool TOggVorbis::ReadFromSource(ByteSource& source) {
  *this = TOggVorbis{};
  ogg::TOggFileInfo info;
  if (!ogg::ReadFileInfo(source, info)) return false;

  const uint8_t* id = info.IdentificationHeader.data();
  fileSize_ = static_cast<uint32_t>(info.FileSize);
  samples_ = info.Samples;
  id3v2Size_ = static_cast<uint32_t>(info.ID3v2Size);
  channels_ = id[kChannelsOffset];
  sampleRate_ = static_cast<uint16_t>(bytes::U32LE(id + kSampleRateOffset));
  const auto nominal = static_cast<int32_t>(bytes::U32LE(id + kNominalBitRateOffset));
  bitRateNominal_ = RoundToLow16(nominal / 1000.0);

  const auto& fields = info.FieldValues;
  tags_.Title = fields[ogg::kTitleField];
  tags_.Artist = fields[ogg::kArtistField].empty() ? fields[ogg::kPerformerField] : fields[ogg::kArtistField];
  tags_.Album = fields[ogg::kAlbumField];
  tags_.Track = ogg::ParseTrackNumber(fields[ogg::kTrackNumberField]);
  tags_.Date = fields[ogg::kDateField];
  tags_.Genre = fields[ogg::kGenreField];
  tags_.Comment = fields[ogg::kCommentField].empty() ? fields[ogg::kDescriptionField] : fields[ogg::kCommentField];
  tags_.ExtraFields = std::move(info.ExtraFields);
  return true;
}

double TOggVorbis::Duration() const {
  if (samples_ > 0) return sampleRate_ == 0 ? 0.0 : static_cast<double>(samples_) / sampleRate_;
  if (bitRateNominal_ > 0 && channels_ > 0)
    return static_cast<double>(fileSize_ - id3v2Size_) / bitRateNominal_ / channels_ / 125.0 * 2.0;
  return 0.0;
}

uint16_t TOggVorbis::BitRate() const {
  const double duration = Duration();
  if (!(duration > 0)) return 0;
  return RoundToLow16(static_cast<double>(fileSize_ - id3v2Size_) / duration / 125.0);
}

bool TOggVorbis::Valid() const {
  return channels_ >= 1 && channels_ <= kMaxValidChannels && sampleRate_ > 0 && Duration() > kMinValidDuration &&
         BitRate() > 0;
}

bool TOggVorbis::SaveTag(std::string_view fileName) {
  fileOpenFailed_ = false;
  std::optional<platform::AnsiFile> file = platform::AnsiFile::Open(fileName, platform::OpenMode::Read);
  if (!file) {
    fileOpenFailed_ = true;
    return false;
  }
  return ogg::SaveComments(*file, tags_);
}

}  // namespace trackmeta
