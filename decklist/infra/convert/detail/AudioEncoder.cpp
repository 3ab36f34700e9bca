// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/AudioEncoder.h"

#include "infra/convert/detail/ConversionError.h"
#include "infra/convert/detail/FfmpegLog.h"

namespace decklist::infra::convert::detail {
namespace {

// Encoders that take any frame length get this many samples at a time.
constexpr int kVariableFrameSize = 4096;

// Any format but Mp3 means Vorbis, here and in the constructor's rate settings alike.
const char* EncoderName(OutputFormat format) { return format == OutputFormat::Mp3 ? "libmp3lame" : "libvorbis"; }

}  // namespace

AudioEncoder::AudioEncoder(const ConversionSettings& settings, bool globalHeader) : packet_(MakePacket()) {
  SilenceFfmpegLog();
  const char* name = EncoderName(settings.format);
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  // An encoder that lists no sample formats counts as missing, because the first entry of that
  // list is used below.
  if (codec == nullptr || codec->sample_fmts == nullptr) {
    throw ConversionError(ConversionStatus::EncoderMissing,
                          std::string("FFmpeg on this computer has no ") + name + " encoder");
  }
  const std::string what = std::string("cannot start the ") + name + " encoder";
  context_.reset(avcodec_alloc_context3(codec));
  if (!context_ || !packet_) CheckAv(AVERROR(ENOMEM), ConversionStatus::EncoderMissing, what);

  context_->sample_rate = kOutputSampleRate;
  av_channel_layout_default(&context_->ch_layout, kOutputChannels);
  context_->sample_fmt = codec->sample_fmts[0];
  // One tick is one sample, so timestamps are plain sample counts.
  context_->time_base = AVRational{1, kOutputSampleRate};
  context_->thread_count = 1;
  if (settings.format == OutputFormat::Mp3) {
    // libmp3lame encodes at a constant rate when given a bit rate and no quality.
    context_->bit_rate = NominalBitrate(settings);
  } else {
    // FFmpeg takes a fixed quality in lambda units, and only with this flag: quality 5 becomes 5 *
    // 118 = 590.
    context_->flags |= AV_CODEC_FLAG_QSCALE;
    context_->global_quality = settings.vorbisQuality * FF_QP2LAMBDA;
  }
  // Like the settings above, this must be set before avcodec_open2, when the encoder builds its
  // headers.
  if (globalHeader) context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  CheckAv(avcodec_open2(context_.get(), codec, nullptr), ConversionStatus::EncoderMissing, what);
}

int AudioEncoder::FrameSize() const {
  // Such encoders may leave frame_size at 0, which would be no usable length for cutting the queue
  // into frames.
  const bool anyLength = (context_->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) != 0;
  return anyLength || context_->frame_size <= 0 ? kVariableFrameSize : context_->frame_size;
}

void AudioEncoder::Encode(AVFrame* frame, const PacketSink& sink) {
  if (frame != nullptr) {
    // With frames of 1152 samples the stamps run 0, 1152, 2304. The null frame that drains the
    // encoder has none.
    frame->pts = samplesSent_;
    samplesSent_ += frame->nb_samples;
  }
  CheckAv(avcodec_send_frame(context_.get(), frame), ConversionStatus::WriteFailed, "cannot encode");
  while (true) {
    const int received = avcodec_receive_packet(context_.get(), packet_.get());
    // One frame may yield no packet or several. EAGAIN means the encoder wants more input and EOF
    // that it is drained; both are normal ends.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
    CheckAv(received, ConversionStatus::WriteFailed, "cannot encode");
    sink(*packet_);
    av_packet_unref(packet_.get());
  }
}

}  // namespace decklist::infra::convert::detail
