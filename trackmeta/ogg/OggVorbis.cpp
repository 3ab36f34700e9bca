#include "OggVorbis.h"

#include <cmath>
#include <limits>

#include "CommentPacket.h"
#include "OggFileInfo.h"
#include "OggHeaderPages.h"
#include "OggRebuild.h"
#include "Bytes.h"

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
  std::vector<std::vector<uint8_t>> pages;
  std::optional<HeaderPackets> headers;
  int64_t secondPagePos = 0;
  {
    FileByteSource source = OpenOggFile(ansiPath);
    TOggFileInfo info;
    if (!ReadFileInfo(source, info) || !info.HasCommentHeader() || !info.SecondPage.HasCapturePattern()) return false;
    secondPagePos = info.SecondPagePos;
    headers = ReadHeaderPackets(source, secondPagePos);
    if (!headers) return false;
    // The comments as the whole packet holds them, however many pages it
    // spans; the new ones are built over that.
    MemoryByteSource packet(headers->Comment);
    TOggFileInfo stored;
    if (!ReadCommentPacket(packet, stored) || stored.TagEndPos > packet.Size()) return false;
    std::optional<std::vector<uint8_t>> comment = BuildCommentPacket(stored, *this, packet);
    if (!comment) return false;
    // The framing bit, and whatever else followed the comments.
    comment->insert(comment->end(), headers->Comment.begin() + stored.TagEndPos, headers->Comment.end());
    pages = LayOutHeaderPages(*comment, headers->Setup, headers->Serial, headers->FirstSequence);
  }
  const int64_t shift = static_cast<int64_t>(pages.size()) - headers->PageCount;
  return RebuildFile(ansiPath, secondPagePos, pages, headers->PagesEnd, headers->Serial, shift);
}

}  // namespace trackmeta::ogg
