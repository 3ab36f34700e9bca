// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MP3 (libmp3lame, constant bit rate) or Vorbis (libvorbis, quality)
// encoder at 44.1 kHz stereo.
#include <functional>

#include "infra/convert/ConversionSettings.h"
#include "infra/convert/detail/Ffmpeg.h"

namespace decklist::infra::convert::detail {

class AudioEncoder {
 public:
  using PacketSink = std::function<void(AVPacket&)>;

  // Throws EncoderMissing when FFmpeg lacks the encoder. `globalHeader`: the
  // container wants the codec's headers apart from the packets (Ogg).
  AudioEncoder(const ConversionSettings& settings, bool globalHeader);

  const AVCodecContext& Context() const { return *context_; }
  AVSampleFormat SampleFormat() const { return context_->sample_fmt; }
  // Samples in every frame but the last (1152 for MP3).
  int FrameSize() const;

  // Encodes `frame`, stamped with the samples sent before it, and hands each
  // finished packet to `sink`. A null frame drains the encoder.
  void Encode(AVFrame* frame, const PacketSink& sink);

 private:
  CodecContextHandle context_;
  PacketHandle packet_;
  int64_t samplesSent_ = 0;
};

}  // namespace decklist::infra::convert::detail
