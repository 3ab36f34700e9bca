// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/AudioDecoder.h"

#include "infra/convert/detail/ConversionError.h"

namespace decklist::infra::convert::detail {

// Pulls frames out of a libavcodec decoder and feeds it packets from the source only when it asks
// for more. ReceiveFrame loops until a frame comes out, calling SendNextPacket whenever the
// decoder is short of input. At the end of the file a null packet tells the decoder to give out
// what it still holds, and draining_ records that this was done.
AudioDecoder::AudioDecoder(AudioSource& source) : source_(source), packet_(MakePacket()) {
  const std::string what = "cannot decode " + source_.PathText();
  context_.reset(avcodec_alloc_context3(&source_.Codec()));
  if (!context_ || !packet_) CheckAv(AVERROR(ENOMEM), ConversionStatus::SourceUnreadable, what);
  CheckAv(avcodec_parameters_to_context(context_.get(), source_.Stream().codecpar),
          ConversionStatus::SourceUnreadable, what);
  context_->pkt_timebase = source_.Stream().time_base;
  // A batch converts several files at once, each on one thread.
  context_->thread_count = 1;
  CheckAv(avcodec_open2(context_.get(), &source_.Codec(), nullptr), ConversionStatus::SourceUnreadable, what);
}

bool AudioDecoder::ReceiveFrame(AVFrame& frame) {
  while (true) {
    const int received = avcodec_receive_frame(context_.get(), &frame);
    if (received == 0) return true;
    if (received == AVERROR_EOF) return false;
    // EAGAIN asks for another packet. Once draining there is none to give, so it is thrown as an
    // error instead of looping.
    if (received != AVERROR(EAGAIN) || draining_) {
      CheckAv(received, ConversionStatus::SourceUnreadable, source_.PathText() + " is damaged");
      return false;
    }
    SendNextPacket();
  }
}

void AudioDecoder::SendNextPacket() {
  AVStream& stream = source_.Stream();
  while (true) {
    const int read = av_read_frame(&source_.Container(), packet_.get());
    if (read == AVERROR_EOF) {
      draining_ = true;
      CheckAv(avcodec_send_packet(context_.get(), nullptr), ConversionStatus::SourceUnreadable,
              "cannot decode " + source_.PathText());
      return;
    }
    CheckAv(read, ConversionStatus::SourceUnreadable, "cannot read " + source_.PathText());
    // Packets of other streams, such as a cover picture or a video, are dropped here.
    if (packet_->stream_index != stream.index) {
      av_packet_unref(packet_.get());
      continue;
    }
    const int sent = avcodec_send_packet(context_.get(), packet_.get());
    // Released before the check, which may throw, so packet_ is blank for the next read either
    // way.
    av_packet_unref(packet_.get());
    CheckAv(sent, ConversionStatus::SourceUnreadable, source_.PathText() + " is damaged");
    return;
  }
}

}  // namespace decklist::infra::convert::detail
