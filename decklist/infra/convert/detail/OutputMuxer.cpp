// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/OutputMuxer.h"

#include "infra/convert/detail/ConversionError.h"

namespace decklist::infra::convert::detail {

// Wraps encoded packets in a container, written through an I/O context that the caller owns. The
// constructor only picks the format, so WantsGlobalHeader can be asked before the encoder is
// opened. Begin copies the opened encoder's parameters and must come before Write, which needs its
// stream and time base; Finish comes last, while the I/O context still exists.
OutputMuxer::OutputMuxer(OutputFormat format) : format_(format) {
  AVFormatContext* allocated = nullptr;
  const char* name = OutputExtension(format);
  CheckAv(avformat_alloc_output_context2(&allocated, nullptr, name, nullptr), ConversionStatus::EncoderMissing,
          std::string("FFmpeg on this computer cannot write ") + name);
  context_.reset(allocated);
  // No "encoder" tag or version strings: the output carries no tags at all.
  context_->flags |= AVFMT_FLAG_BITEXACT;
}

bool OutputMuxer::WantsGlobalHeader() const { return (context_->oformat->flags & AVFMT_GLOBALHEADER) != 0; }

void OutputMuxer::Begin(const AVCodecContext& encoder, AVIOContext& io) {
  stream_ = avformat_new_stream(context_.get(), nullptr);
  if (stream_ == nullptr) CheckAv(AVERROR(ENOMEM), ConversionStatus::WriteFailed, "cannot start the output");
  CheckAv(avcodec_parameters_from_context(stream_->codecpar, &encoder), ConversionStatus::WriteFailed,
          "cannot start the output");
  stream_->time_base = encoder.time_base;
  encoderTimeBase_ = encoder.time_base;
  context_->pb = &io;
  // The MP3 muxer's ID3v2 tag would carry only its own name.
  if (format_ == OutputFormat::Mp3) {
    CheckAv(av_opt_set_int(context_->priv_data, "id3v2_version", 0, 0), ConversionStatus::WriteFailed,
            "cannot start the output");
  }
  CheckWrite(avformat_write_header(context_.get(), nullptr), "cannot write the output's header");
}

void OutputMuxer::Write(AVPacket& packet) {
  packet.stream_index = stream_->index;
  // Writing the header may change the stream's time base, so each packet is converted from the
  // encoder's, saved in Begin.
  av_packet_rescale_ts(&packet, encoderTimeBase_, stream_->time_base);
  CheckWrite(av_interleaved_write_frame(context_.get(), &packet), "cannot write the output");
}

void OutputMuxer::Finish() {
  CheckWrite(av_write_trailer(context_.get()), "cannot finish the output");
  // The context is the caller's; with the pointer dropped, the muxer cannot reach it once it is
  // gone.
  context_->pb = nullptr;
}

}  // namespace decklist::infra::convert::detail
