#include "OggVorbis.h"

#include <cmath>
#include <limits>

#include "CommentPacket.h"
#include "OggFileInfo.h"
#include "OggRebuild.h"
#include "core/Bytes.h"

namespace trackmeta::ogg {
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

bool TOggVorbis::ReadFromFile(std::string_view ansiPath) {
  *this = TOggVorbis{};
  FileByteSource source = OpenOggFile(ansiPath);
  return ReadFromSource(source);
}

bool TOggVorbis::ReadFromSource(ByteSource& source) {
  *this = TOggVorbis{};
  TOggFileInfo info;
  if (!ReadFileInfo(source, info)) return false;

  const uint8_t* id = info.IdentificationHeader.data();
  FileSize = static_cast<uint32_t>(info.FileSize);
  Samples = info.Samples;
  ID3v2Size = static_cast<uint32_t>(info.ID3v2Size);
  Channels = id[kChannelsOffset];
  SampleRate = static_cast<uint16_t>(bytes::U32LE(id + kSampleRateOffset));
  const auto nominal = static_cast<int32_t>(bytes::U32LE(id + kNominalBitRateOffset));
  BitRateNominal = RoundToLow16(nominal / 1000.0);

  const auto& fields = info.FieldValues;
  Title = fields[kTitleField];
  Artist = fields[kArtistField].empty() ? fields[kPerformerField] : fields[kArtistField];
  Album = fields[kAlbumField];
  Track = ParseTrackNumber(fields[kTrackNumberField]);
  Date = fields[kDateField];
  Genre = fields[kGenreField];
  Comment = fields[kCommentField].empty() ? fields[kDescriptionField] : fields[kCommentField];
  ExtraFields = std::move(info.ExtraFields);
  return true;
}

double TOggVorbis::Duration() const {
  if (Samples > 0) return SampleRate == 0 ? 0.0 : static_cast<double>(Samples) / SampleRate;
  if (BitRateNominal > 0 && Channels > 0)
    return static_cast<double>(FileSize - ID3v2Size) / BitRateNominal / Channels / 125.0 * 2.0;
  return 0.0;
}

uint16_t TOggVorbis::BitRate() const {
  const double duration = Duration();
  if (!(duration > 0)) return 0;
  return RoundToLow16(static_cast<double>(FileSize - ID3v2Size) / duration / 125.0);
}

bool TOggVorbis::Valid() const {
  return Channels >= 1 && Channels <= kMaxValidChannels && SampleRate > 0 && Duration() > kMinValidDuration &&
         BitRate() > 0;
}

bool TOggVorbis::SaveTag(std::string_view ansiPath) const {
  TOggFileInfo info;
  std::optional<std::vector<uint8_t>> commentData;
  {
    FileByteSource source = OpenOggFile(ansiPath);
    if (!ReadFileInfo(source, info) || !info.HasCommentHeader()) return false;
    // The page rewritten must be a page: its header is replaced in place.
    if (!info.SecondPage.HasCapturePattern()) return false;
    commentData = BuildCommentPacket(info, *this, source);
    if (!commentData) return false;
  }
  const int64_t oldPageEnd = info.CommentHeaderPos() + info.SecondPage.BodySize();
  if (!SetLacingValues(info, static_cast<int64_t>(commentData->size()))) return false;
  return RebuildFile(ansiPath, *commentData, info, oldPageEnd);
}

}  // namespace trackmeta::ogg
