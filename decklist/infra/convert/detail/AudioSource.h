// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A source file opened with libavformat, and its first audio stream.
#include <filesystem>
#include <optional>
#include <string>

#include "infra/convert/detail/Ffmpeg.h"

namespace decklist::infra::convert::detail {

class AudioSource {
 public:
  // Opens the file and finds its first audio stream and a decoder for it;
  // throws SourceUnreadable when it is missing, not a regular file (a FIFO
  // would block), not a container FFmpeg knows, or has no decodable audio.
  explicit AudioSource(const std::filesystem::path& path);

  const std::string& PathText() const { return pathText_; }
  AVFormatContext& Container() const { return *container_; }
  AVStream& Stream() const { return *stream_; }
  const AVCodec& Codec() const { return *codec_; }

  // Playing time of the audio as the file states it: the stream's own, else
  // the container's (a guess when other streams play beside it).
  std::optional<double> DurationSeconds() const;
  // True when that duration was read, not guessed from the bit rate, and is
  // the audio's own, so a decode that ends well before it means the file is
  // cut short (a music video's picture may outlast its sound).
  bool DurationIsExact() const;
  // The stream's first timestamp in seconds (0 when unknown).
  double StartSeconds() const;
  // Seconds of a timestamp in the stream's time base.
  double SecondsOf(int64_t timestamp) const;
  // How far the demuxer has read into the file, 0 to 1 (0 when the size is unknown).
  double ReadFraction() const;

 private:
  // The audio stream's own length, when the file states one.
  std::optional<double> OwnDurationSeconds() const;
  // No other audio or video stream plays beside the audio taken.
  bool OnlyStreamThatPlays() const;

  std::string pathText_;
  InputFormatHandle container_;
  AVStream* stream_ = nullptr;
  const AVCodec* codec_ = nullptr;
};

}  // namespace decklist::infra::convert::detail
