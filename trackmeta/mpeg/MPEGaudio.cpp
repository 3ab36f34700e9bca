// SPDX-License-Identifier: GPL-3.0-or-later
#include "MPEGaudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "FrameSearch.h"
#include "ID3v2Header.h"

namespace trackmeta {
namespace {

constexpr int64_t kID3v1Size = 128;
constexpr uint16_t kLowestBitRate = 8;
constexpr uint16_t kHighestBitRate = 448;
constexpr double kShortestDuration = 0.1;

using Window = std::array<uint8_t, mpeg::kSearchWindowSize>;

// A file is read in blocks of an ID3v2 header and a search window: the
// first holds the header and, for a file without a tag, the window too.
// Bytes that are copied cost, so nothing more is read.
constexpr size_t kReadCacheSize = static_cast<size_t>(id3::kTagHeaderSize) + mpeg::kSearchWindowSize;

// Reads up to one window from `offset`; what the input does not fill stays
// zero, so that no earlier window's bytes can be taken for this one's.
// Returns how many bytes the input delivered, or nullopt on an I/O failure.
std::optional<size_t> ReadWindow(ByteSource& source, int64_t offset, Window& window) {
  window.fill(0);
  const size_t delivered = source.ReadAt(offset, window.data(), window.size());
  if (source.LastReadFailed()) return std::nullopt;
  return delivered;
}

}  // namespace

TMPEGaudio::TMPEGaudio() { ResetData(); }

void TMPEGaudio::ResetData() {
  ResetStream();
  id3v1_.ResetData();
  id3v2_.ResetData();
}

void TMPEGaudio::ResetStream() {
  fileLength_ = 0;
  vendorID_.clear();
  stream_.VBR.Reset();
  stream_.Frame = TMPEGFrame{};
  stream_.Frame.VersionID = mpeg::kVersionReserved;
  stream_.Frame.SampleRateID = 3;
  stream_.Frame.ModeID = mpeg::kModeUnknown;
}

bool TMPEGaudio::ReadFromFile(std::string_view fileName, ReadIdentity* identity, VendorSearch vendor,
                              ReadBuffers* buffers) {
  // One open serves both tag readers and the stream analysis.
  std::optional<FileByteSource> source = FileByteSource::Open(fileName, kReadCacheSize, buffers);
  if (identity != nullptr) *identity = source ? source->Identity() : std::nullopt;
  if (!source) {
    ResetData();
    return false;
  }
  // Files read one after the other (a folder, a playlist) mostly come from
  // one tagger and carry tags of much the same size: the first read takes
  // as much of the start as the last file needed, which saves the second
  // read a tag would otherwise cost once its header is seen.
  source->ReadStart(startReadHint_);
  const bool read = ReadFromSource(*source, vendor);
  const int64_t needed = id3v2_.Size() > 0 ? id3v2_.Size() + int64_t{mpeg::kSearchWindowSize} : 0;
  startReadHint_ = needed <= static_cast<int64_t>(kReadCacheSize + FileByteSource::kMaxStartGrowth)
                       ? static_cast<size_t>(needed)
                       : 0;
  return read;
}

bool TMPEGaudio::ReadFromSource(ByteSource& source, VendorSearch vendor) {
  // Each tag read resets its tag itself; a read that stops before the ID3v1
  // tag finds no frame, and so resets everything below.
  ResetStream();
  // Once the ID3v2 header tells the tag's size, the tag and the first search
  // window behind it are read in one go (unless the tag is large).
  id3::TagHeaderBytes header{};
  if (source.CopyExactAt(0, header) && id3::HasID3Mark(header))
    source.WillReadFromStartTo(id3::TagSizeFromHeader(header, source.Size()) + mpeg::kSearchWindowSize);
  // The ID3v1 tag at the end is read after the first search, so that the
  // window behind the ID3v2 tag comes from the block that tag was read in.
  // A failed ID3v1 read still leaves nothing found, as if it came first.
  bool readThrough = id3v2_.ReadFromSource(source) && SearchFirstFrame(source);
  if (readThrough && !id3v1_.ReadFromSource(source)) {
    ResetData();
    return false;
  }
  if (readThrough && stream_.Frame.Found && !stream_.VBR.Found) readThrough = ReadVendorID(source, vendor);
  // Tags of a file without audio are not reported either.
  if (!stream_.Frame.Found) ResetData();
  return readThrough;
}

bool TMPEGaudio::SearchFirstFrame(ByteSource& source) {
  const int64_t size = source.Size();
  if (size < 0 || size > std::numeric_limits<int32_t>::max()) return false;
  fileLength_ = static_cast<int32_t>(size);

  Window window;
  // A whole window is searched where the source holds it (the block the
  // tag was read in); only a short one is copied out and padded.
  std::vector<uint8_t> scratch;
  const std::span<const uint8_t> first = source.Peek(id3v2_.Size(), window.size(), scratch);
  if (source.LastReadFailed()) return false;
  std::optional<size_t> delivered = first.size();
  if (first.size() == window.size()) {
    mpeg::FindFirstFrame(first, stream_);
  } else {
    window.fill(0);
    std::copy(first.begin(), first.end(), window.begin());
    mpeg::FindFirstFrame(window, stream_);
  }
  // The audio may begin after a long run of junk: try the middle of the file,
  // unless the first window already reached the end of the file.
  if (!stream_.Frame.Found && *delivered == window.size()) {
    delivered = ReadWindow(source, (int64_t{fileLength_} - id3v2_.Size()) / 2, window);
    if (!delivered) return false;
    mpeg::FindFirstFrame(window, stream_);
  }
  return true;
}

bool TMPEGaudio::ReadVendorID(ByteSource& source, VendorSearch vendor) {
  // The end window stops at the end of the audio; a file shorter than a
  // window has none, which counts as a read failure (the stream stays).
  Window window;
  const int64_t end = fileLength_ - (id3v1_.Exists() ? kID3v1Size : 0);
  const int64_t start = end - static_cast<int64_t>(window.size());
  if (start < 0) return false;
  if (vendor == VendorSearch::No) return true;
  if (!source.ReadExactAt(start, window)) return false;
  vendorID_ = mpeg::FindVendorString(window, stream_.Frame.Size);
  return true;
}

uint16_t TMPEGaudio::SampleRate() const {
  return mpeg::TableSampleRate(stream_.Frame.VersionID, stream_.Frame.SampleRateID);
}

uint16_t TMPEGaudio::BitRate() const {
  if (!HasVbrFrameCount()) {
    return mpeg::TableBitRate(stream_.Frame.VersionID, stream_.Frame.LayerID, stream_.Frame.BitRateID);
  }
  const double bytesPerFrame = static_cast<double>(stream_.VBR.Bytes) / stream_.VBR.Frames;
  const double kbps = (bytesPerFrame - mpeg::FramePadding(stream_.Frame)) * SampleRate() /
                      mpeg::FrameCoefficient(stream_.Frame) / 1000.0;
  // nearbyint rounds halves to even. A header with absurd counts gives a
  // rate outside 16 bits: saturate, so that it cannot wrap to a valid one.
  const double rounded = std::nearbyint(kbps);
  if (!(rounded > 0)) return 0;
  if (rounded > std::numeric_limits<uint16_t>::max()) return std::numeric_limits<uint16_t>::max();
  return static_cast<uint16_t>(rounded);
}

std::string_view TMPEGaudio::ChannelMode() const { return mpeg::ChannelModeName(stream_.Frame.ModeID); }

double TMPEGaudio::Duration() const { return DurationAt(SampleRate(), BitRate()); }

double TMPEGaudio::DurationAt(uint16_t sampleRate, uint16_t bitRate) const {
  if (!stream_.Frame.Found) return 0;
  if (HasVbrFrameCount() && sampleRate > 0) {
    return static_cast<double>(stream_.VBR.Frames) * mpeg::FrameCoefficient(stream_.Frame) * 8 / sampleRate;
  }
  if (bitRate == 0) return 0;
  const int64_t audioBytes = int64_t{fileLength_} - id3v2_.Size() -
                             (id3v1_.Exists() ? kID3v1Size : 0) - stream_.Frame.Position;
  return static_cast<double>(audioBytes) * 8 / (bitRate * 1000.0);
}

TMPEGaudio::Summary TMPEGaudio::Summarise() const {
  Summary summary{SampleRate(), BitRate(), 0, false};
  summary.duration = DurationAt(summary.sampleRate, summary.bitRate);
  summary.valid = stream_.Frame.Found && summary.bitRate >= kLowestBitRate && summary.bitRate <= kHighestBitRate &&
                  summary.duration >= kShortestDuration;
  return summary;
}

}  // namespace trackmeta
