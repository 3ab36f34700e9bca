// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decodes a source's audio stream frame by frame, packet by packet, so that
// memory stays bounded whatever the file's length.
#include "infra/convert/detail/AudioSource.h"

namespace decklist::infra::convert::detail {

class AudioDecoder {
 public:
  // Throws SourceUnreadable when the decoder cannot be opened.
  explicit AudioDecoder(AudioSource& source);

  // The next decoded frame into `frame`; false once the stream is drained.
  // A read or decode error throws SourceUnreadable: a damaged file is not
  // converted into a track with a gap or a noise in it.
  bool ReceiveFrame(AVFrame& frame);

  const AVCodecContext& Context() const { return *context_; }

 private:
  void SendNextPacket();

  AudioSource& source_;
  CodecContextHandle context_;
  PacketHandle packet_;
  bool draining_ = false;
};

}  // namespace decklist::infra::convert::detail
