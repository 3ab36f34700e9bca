// SPDX-License-Identifier: GPL-3.0-or-later
#include "OggVorbis.h"

#include <cmath>
#include <limits>
#include <optional>

#include "Bytes.h"
#include "CommentWalk.h"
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
  // Written as a negation so that NaN gives 0 as well; converting it or a value outside int64_t
  // would be undefined.
  if (!(rounded > -kLimit && rounded < kLimit)) return 0;
  return static_cast<uint16_t>(static_cast<int64_t>(rounded));
}

void AppendLengthAndBytes(std::string& out, std::string_view bytes) {
  std::array<uint8_t, 4> length{};
  bytes::PutU32LE(length.data(), static_cast<uint32_t>(bytes.size()));
  out.append(reinterpret_cast<const char*>(length.data()), length.size()).append(bytes);
}

std::string_view TakeLengthAndBytes(std::string_view& in) {
  const auto length = bytes::U32LE(reinterpret_cast<const uint8_t*>(in.data()));
  const std::string_view bytes = in.substr(4, length);
  in.remove_prefix(4 + length);
  return bytes;
}

// Where an open keeps the value of each known field, by KnownField.
using FieldTargets = std::array<std::string*, ogg::kKnownFieldCount>;

// What an open keeps of each comment item: the value of a known field as
// ANSI text, the stored name and value of any other.
class OpenedFieldSink {
 public:
  OpenedFieldSink(const FieldTargets& values, std::string& storedExtras) : values_(values), storedExtras_(storedExtras) {}
  void Take(const ogg::StoredCommentItem& item) {
    // Every item with "=" is a field, the vendor string's pass too.
    const ogg::CommentFieldParts parts = ogg::SplitCommentField(item.Trimmed);
    if (!parts.IsField) return;
    if (const auto known = ogg::FindKnownFieldIgnoringCase(parts.Name)) {
      ogg::AssignAnsiFromStoredValue(*values_[*known], parts.Value);
      return;
    }
    AppendLengthAndBytes(storedExtras_, parts.Name);
    AppendLengthAndBytes(storedExtras_, parts.Value);
  }

 private:
  const FieldTargets& values_;
  std::string& storedExtras_;
};

}  // namespace

void TOggVorbis::Reset() {
  // Field by field, so that the texts keep their buffers from one read to
  // the next.
  fileSize_ = 0;
  channels_ = 0;
  sampleRate_ = 0;
  bitRateNominal_ = 0;
  samples_ = 0;
  id3v2Size_ = 0;
  duration_ = 0;
  bitRate_ = 0;
  for (std::string* text : {&tags_.Title, &tags_.Artist, &tags_.Album, &tags_.Date, &tags_.Genre, &tags_.Comment,
                            &tags_.ExtraFields})
    text->clear();
  tags_.Track = 0;
  fileOpenFailed_ = false;
  storedExtras_.clear();
  for (std::string& value : fieldValues_) value.clear();
}

bool TOggVorbis::ReadFromFile(std::string_view fileName, ReadIdentity* identity) {
  Reset();
  std::optional<FileByteSource> source = FileByteSource::Open(fileName, ogg::kReadCacheSize, &buffers_);
  if (identity != nullptr) *identity = source ? source->Identity() : std::nullopt;
  if (!source) {
    fileOpenFailed_ = true;
    return false;
  }
  return ReadFromSource(*source);
}

bool TOggVorbis::ReadFromSource(ByteSource& source) {
  Reset();
  ogg::OggStreamStart& start = start_;
  if (!ogg::ReadUpToSecondPage(source, start)) return false;
  ogg::CommentHeaderId commentHeaderId{};
  // The fields without a fallback go straight to their properties; ARTIST
  // and COMMENT, with theirs, and the track number's text wait for the end.
  auto& fields = fieldValues_;
  const FieldTargets targets = {&tags_.Title,  &fields[ogg::kArtistField], &tags_.Album,
                                &fields[ogg::kTrackNumberField], &tags_.Date, &tags_.Genre,
                                &fields[ogg::kCommentField], &fields[ogg::kPerformerField],
                                &fields[ogg::kDescriptionField]};
  OpenedFieldSink sink(targets, storedExtras_);
  ogg::ReadCommentItems(source, start, commentHeaderId, sink);
  samples_ = ogg::FindLastGranule(source);

  const uint8_t* id = start.IdentificationHeader.data();
  fileSize_ = static_cast<uint32_t>(start.FileSize);
  id3v2Size_ = static_cast<uint32_t>(start.ID3v2Size);
  channels_ = id[kChannelsOffset];
  sampleRate_ = static_cast<uint16_t>(bytes::U32LE(id + kSampleRateOffset));
  const auto nominal = static_cast<int32_t>(bytes::U32LE(id + kNominalBitRateOffset));
  bitRateNominal_ = RoundToLow16(nominal / 1000.0);
  DeriveDurationAndBitRate();

  // The values move over; their buffers come back for the next read.
  tags_.Artist.swap(fields[ogg::kArtistField].empty() ? fields[ogg::kPerformerField] : fields[ogg::kArtistField]);
  tags_.Track = ogg::ParseTrackNumber(fields[ogg::kTrackNumberField]);
  tags_.Comment.swap(fields[ogg::kCommentField].empty() ? fields[ogg::kDescriptionField] : fields[ogg::kCommentField]);
  return true;
}

const std::string& TOggVorbis::ExtraFields() const {
  if (!storedExtras_.empty()) {
    std::string_view rest = storedExtras_;
    std::string value;
    while (!rest.empty()) {
      const std::string_view name = TakeLengthAndBytes(rest);
      ogg::AssignAnsiFromStoredValue(value, TakeLengthAndBytes(rest));
      ogg::AppendExtraItem(tags_.ExtraFields, name, value);
    }
    storedExtras_.clear();
  }
  return tags_.ExtraFields;
}

void TOggVorbis::DeriveDurationAndBitRate() {
  duration_ = 0.0;
  if (samples_ > 0) {
    duration_ = sampleRate_ == 0 ? 0.0 : static_cast<double>(samples_) / sampleRate_;
  } else if (bitRateNominal_ > 0 && channels_ > 0) {
    duration_ = static_cast<double>(fileSize_ - id3v2Size_) / bitRateNominal_ / channels_ / 125.0 * 2.0;
  }
  bitRate_ = duration_ > 0 ? RoundToLow16(static_cast<double>(fileSize_ - id3v2Size_) / duration_ / 125.0) : 0;
}

bool TOggVorbis::Valid() const {
  // The limit itself does not pass: 4410 samples at 44100 Hz, exactly 0.1 seconds, are not valid.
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
  ExtraFields();  // the save compares them with the file's
  return ogg::SaveComments(*file, tags_);
}

}  // namespace trackmeta
