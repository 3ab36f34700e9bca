// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/SampleConverter.h"

#include <array>

#include "infra/convert/detail/ConversionError.h"

namespace decklist::infra::convert::detail {
namespace {

// The resampler fails only for want of memory or on a channel layout it
// cannot map, which is the source's doing.
constexpr ConversionStatus kResampleFailure = ConversionStatus::SourceUnreadable;

bool SameLayout(const AVChannelLayout& a, const AVChannelLayout& b) { return av_channel_layout_compare(&a, &b) == 0; }

}  // namespace

SampleConverter::SampleConverter(AVSampleFormat outputFormat)
    : outputFormat_(outputFormat), scratch_(MakeFrame()) {
  av_channel_layout_default(&outputLayout_, kOutputChannels);
  // 4096 samples is only the starting size: av_audio_fifo_write enlarges the queue when more
  // comes.
  queue_.reset(av_audio_fifo_alloc(outputFormat_, kOutputChannels, 4096));
  if (!queue_ || !scratch_) CheckAv(AVERROR(ENOMEM), kResampleFailure, "cannot set up the resampler");
}

SampleConverter::~SampleConverter() {
  // The layouts are plain structs, but one with a custom channel order owns a channel map, which
  // has to be released by hand.
  av_channel_layout_uninit(&inputLayout_);
  av_channel_layout_uninit(&outputLayout_);
}

void SampleConverter::SetUpFor(const AVFrame& frame) {
  // A file that states only its channel count gets the usual layout for it.
  AVChannelLayout layout{};
  if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
  } else {
    CheckAv(av_channel_layout_copy(&layout, &frame.ch_layout), kResampleFailure, "cannot set up the resampler");
  }
  SwrContext* allocated = nullptr;
  const int made = swr_alloc_set_opts2(&allocated, &outputLayout_, outputFormat_, kOutputSampleRate, &layout,
                                       static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
  // Owned before any of the checks below can throw, so a setup that fails part-way frees it.
  ResamplerHandle resampler(allocated);
  av_channel_layout_uninit(&inputLayout_);
  // A plain struct copy hands any channel map to the member; done ahead of the checks, it lets the
  // destructor release the layout even when one of them throws.
  inputLayout_ = layout;
  CheckAv(made, kResampleFailure, "cannot set up the resampler");
  if (layout.nb_channels == 1) {
    // A mono source plays at full level on both sides, not 3 dB down as a
    // centre channel would be mixed.
    constexpr std::array kMonoToStereo{1.0, 1.0};
    // The matrix has a row for each output and a column for each input, hence a stride of 1: left
    // and right are each 1.0 times the mono sample. swr_init builds the mix from it, so it has to
    // be set before that call.
    CheckAv(swr_set_matrix(resampler.get(), kMonoToStereo.data(), 1), kResampleFailure, "cannot set up the resampler");
  }
  CheckAv(swr_init(resampler.get()), kResampleFailure, "cannot set up the resampler");
  resampler_ = std::move(resampler);
  inputFormat_ = frame.format;
  inputRate_ = frame.sample_rate;
}

void SampleConverter::Push(const AVFrame& frame) {
  if (!resampler_ || frame.format != inputFormat_ || frame.sample_rate != inputRate_ ||
      !SameLayout(frame.ch_layout, inputLayout_)) {
    // The old resampler still holds the tail of what it was given; replacing it without draining
    // would cut those samples out of the output.
    if (resampler_) Flush();
    SetUpFor(frame);
  }
  // extended_data reaches the planes of every channel, even in planar audio with more than eight.
  ConvertIntoQueue(frame.extended_data, frame.nb_samples);
}

void SampleConverter::Flush() {
  // Before the first frame there is no resampler and nothing held back, so the queue stays as it
  // is.
  if (resampler_) ConvertIntoQueue(nullptr, 0);
}

void SampleConverter::ConvertIntoQueue(const uint8_t* const* input, int inputSamples) {
  while (true) {
    // An upper bound for this call, counting what is already held back: 1152 samples at 48 kHz
    // give about 1058 at 44.1 kHz, plus that remainder. With this much room no input has to wait
    // for output space.
    const int room = CheckAv(swr_get_out_samples(resampler_.get(), inputSamples), kResampleFailure, "cannot resample");
    if (room == 0) return;
    EnsureScratch(room);
    const int converted = CheckAv(swr_convert(resampler_.get(), scratch_->extended_data, room,
                                              const_cast<const uint8_t**>(input), inputSamples),
                                  kResampleFailure, "cannot resample");
    if (converted > 0) {
      const int written = av_audio_fifo_write(queue_.get(), reinterpret_cast<void**>(scratch_->extended_data),
                                              converted);
      // A short write counts as an error, since the samples left out would be missing from the
      // middle of the output.
      CheckAv(written < converted ? AVERROR(ENOMEM) : written, kResampleFailure, "cannot queue samples");
    }
    // Input is consumed whole in one call; draining goes on until nothing comes.
    if (input != nullptr || converted == 0) return;
  }
}

void SampleConverter::EnsureScratch(int samples) {
  // The scratch frame only grows: after a request for 1200 samples, one for 1058 uses the same
  // buffers. Its old contents are not kept, as they are already in the queue.
  if (samples <= scratchCapacity_) return;
  av_frame_unref(scratch_.get());
  scratch_->format = outputFormat_;
  scratch_->nb_samples = samples;
  CheckAv(av_channel_layout_copy(&scratch_->ch_layout, &outputLayout_), kResampleFailure, "cannot resample");
  CheckAv(av_frame_get_buffer(scratch_.get(), 0), kResampleFailure, "cannot resample");
  scratchCapacity_ = samples;
}

int SampleConverter::Queued() const { return av_audio_fifo_size(queue_.get()); }

void SampleConverter::Pop(AVFrame& frame, int samples) {
  // The encoder may still hold a reference to the buffers handed out last time. Dropping this one
  // and allocating anew leaves them untouched, where writing into them again could change audio
  // not yet encoded.
  av_frame_unref(&frame);
  frame.format = outputFormat_;
  frame.nb_samples = samples;
  frame.sample_rate = kOutputSampleRate;
  CheckAv(av_channel_layout_copy(&frame.ch_layout, &outputLayout_), kResampleFailure, "cannot queue samples");
  CheckAv(av_frame_get_buffer(&frame, 0), kResampleFailure, "cannot queue samples");
  const int read = av_audio_fifo_read(queue_.get(), reinterpret_cast<void**>(frame.extended_data), samples);
  // Asking for more than Queued() breaks the precondition; the short read is reported as an
  // internal error instead of passing on a partly filled frame.
  CheckAv(read < samples ? AVERROR_BUG : read, kResampleFailure, "cannot queue samples");
}

}  // namespace decklist::infra::convert::detail
