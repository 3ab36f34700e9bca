// SPDX-License-Identifier: GPL-3.0-or-later
#include "WavBranch.h"

#include "Conversions.h"
#include "WAVfile.h"

namespace trackmeta {
namespace {

class WavBranch final : public FormatBranch {
 public:
  bool Open(TStreamInfo& info, ReadIdentity& identity) override {
    wav_.ReadFromFile(info.FileName, &identity, &buffers_);
    if (!wav_.Valid()) return false;
    info.FileSize = static_cast<int32_t>(wav_.FileSize());
    info.SampleRate = wav_.SampleRate();
    info.BitsPerSample = wav_.BitsPerSample();
    info.Channels = wav_.Channels();
    // The channel count does not enter: 16-bit stereo at 44100 Hz gives 705.
    info.BitRate = static_cast<int32_t>(int64_t{info.SampleRate} * info.BitsPerSample / 1000);
    info.Duration = MillisecondsFromSeconds(wav_.Duration());
    return true;
  }

  // WAV files are never written; the save reports the last read's verdict.
  bool Save(TStreamInfo&, const OpenedTagFields&) override { return wav_.Valid(); }

 private:
  TWAVfile wav_;
  ReadBuffers buffers_;  // kept from one open to the next
};

}  // namespace

std::unique_ptr<FormatBranch> MakeWavBranch() { return std::make_unique<WavBranch>(); }

}  // namespace trackmeta
