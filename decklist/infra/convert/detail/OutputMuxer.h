// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MP3 or Ogg container around the encoded packets. It writes no tags: the
// program tags the new file itself, through the tag library.
#include "infra/convert/ConversionSettings.h"
#include "infra/convert/detail/Ffmpeg.h"

namespace decklist::infra::convert::detail {

class OutputMuxer {
 public:
  explicit OutputMuxer(OutputFormat format);

  // The container keeps codec headers apart (Ogg's Vorbis headers).
  bool WantsGlobalHeader() const;

  // Adds the encoder's stream and writes the container's header into `io`.
  void Begin(const AVCodecContext& encoder, AVIOContext& io);
  // Writes one packet, its timestamps in the encoder's time base.
  void Write(AVPacket& packet);
  // Writes the trailer (and the MP3's Xing header at the start).
  void Finish();

 private:
  OutputFormat format_;
  OutputFormatHandle context_;
  AVStream* stream_ = nullptr;
  AVRational encoderTimeBase_{1, kOutputSampleRate};
};

}  // namespace decklist::infra::convert::detail
