// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resamples decoded audio to the encoder's format (44.1 kHz stereo, its
// sample format) and queues it, so that the encoder can take it in frames of
// exactly its frame size (1152 samples for MP3) whatever the decoder gives.
#include "infra/convert/detail/Ffmpeg.h"

namespace decklist::infra::convert::detail {

class SampleConverter {
 public:
  explicit SampleConverter(AVSampleFormat outputFormat);
  ~SampleConverter();
  SampleConverter(const SampleConverter&) = delete;
  SampleConverter& operator=(const SampleConverter&) = delete;

  // Resamples a decoded frame into the queue. The resampler is set up from
  // the first frame, and again if a stream changes its format part-way.
  void Push(const AVFrame& frame);
  // Queues what the resampler still holds back; call once after the last frame.
  void Flush();

  int Queued() const;
  // Moves `samples` (at most Queued()) from the queue into `frame`, which
  // gets fresh buffers of its own.
  void Pop(AVFrame& frame, int samples);

 private:
  void SetUpFor(const AVFrame& frame);
  // Resamples `inputSamples` (0 with null input drains) into the queue.
  void ConvertIntoQueue(const uint8_t* const* input, int inputSamples);
  void EnsureScratch(int samples);

  AVSampleFormat outputFormat_;
  AVChannelLayout outputLayout_{};
  ResamplerHandle resampler_;
  AudioFifoHandle queue_;
  FrameHandle scratch_;
  int scratchCapacity_ = 0;
  // The input the resampler was set up for.
  int inputFormat_ = -1;
  int inputRate_ = 0;
  AVChannelLayout inputLayout_{};
};

}  // namespace decklist::infra::convert::detail
