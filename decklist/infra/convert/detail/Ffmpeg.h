// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FFmpeg's C headers, and owning handles for each of its objects the
// converter uses, so that every path out of a conversion frees them.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <memory>

namespace decklist::infra::convert::detail {

struct InputFormatCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
// An output context owns neither its I/O context nor its file; those are
// freed by their own owners (TemporaryOutputFile).
struct OutputFormatFreer {
  void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};
struct CodecContextFreer {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFreer {
  void operator()(SwrContext* context) const { swr_free(&context); }
};
struct AudioFifoFreer {
  void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
};
struct IoContextFreer {
  void operator()(AVIOContext* context) const {
    av_freep(&context->buffer);
    avio_context_free(&context);
  }
};

using InputFormatHandle = std::unique_ptr<AVFormatContext, InputFormatCloser>;
using OutputFormatHandle = std::unique_ptr<AVFormatContext, OutputFormatFreer>;
using CodecContextHandle = std::unique_ptr<AVCodecContext, CodecContextFreer>;
using FrameHandle = std::unique_ptr<AVFrame, FrameFreer>;
using PacketHandle = std::unique_ptr<AVPacket, PacketFreer>;
using ResamplerHandle = std::unique_ptr<SwrContext, ResamplerFreer>;
using AudioFifoHandle = std::unique_ptr<AVAudioFifo, AudioFifoFreer>;
using IoContextHandle = std::unique_ptr<AVIOContext, IoContextFreer>;

// An unreferenced frame or packet until its allocation fails (then null).
inline FrameHandle MakeFrame() { return FrameHandle(av_frame_alloc()); }
inline PacketHandle MakePacket() { return PacketHandle(av_packet_alloc()); }

// Output is always 44.1 kHz stereo: what the player plays without resampling.
inline constexpr int kOutputSampleRate = 44100;
inline constexpr int kOutputChannels = 2;

}  // namespace decklist::infra::convert::detail
