// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/FileConversion.h"

#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <system_error>

#include "infra/convert/detail/ConversionError.h"

namespace decklist::infra::convert::detail {
namespace {

// A decode that ends this much before the stated duration means the file was
// cut short (a partial copy, a drive pulled out) rather than rounding.
constexpr double kShortfallSeconds = 0.5;
// The larger allowance applies: half a second for up to 50 s of audio, one percent beyond, so a
// 200 s track may fall 2 s short.
constexpr double kShortfallFraction = 0.01;

// Gives `settings` back once the destination is free to take (or to replace).
const ConversionSettings& RequireDestinationFree(const std::filesystem::path& source,
                                                 const std::filesystem::path& destination,
                                                 const ConversionSettings& settings) {
  struct stat status {};
  // lstat does not follow links, so even a link that points nowhere counts as an existing
  // destination.
  if (::lstat(destination.c_str(), &status) != 0) return settings;
  if (!settings.overwriteExisting) {
    throw ConversionError(ConversionStatus::DestinationExists, destination.string() + " exists");
  }
  std::error_code error;
  // Compares the files themselves, not the path texts, so a hard link or another spelling of the
  // source's path is caught even when overwriting is allowed.
  if (std::filesystem::equivalent(source, destination, error)) {
    throw ConversionError(ConversionStatus::DestinationExists, destination.string() + " is the source itself");
  }
  return settings;
}

void RequireWholeSource(const AudioSource& source, double decodedSeconds) {
  // An estimated length proves nothing about missing audio. An exact one also guarantees that
  // DurationSeconds holds a value, which the next line relies on.
  if (!source.DurationIsExact()) return;
  const double stated = *source.DurationSeconds();
  if (stated - decodedSeconds <= std::max(kShortfallSeconds, stated * kShortfallFraction)) return;
  throw ConversionError(ConversionStatus::SourceUnreadable,
                        source.PathText() + " is cut short: it holds " + std::to_string(decodedSeconds) +
                            " s of its " + std::to_string(stated) + " s");
}

}  // namespace

FileConversion::FileConversion(const std::filesystem::path& source, const std::filesystem::path& destination,
                               const ConversionSettings& settings, const ConversionProgress& progress)
    : settings_(RequireDestinationFree(source, destination, settings)),
      progress_(progress),
      source_(source),
      decoder_(source_),
      muxer_(settings_.format),
      encoder_(settings_, muxer_.WantsGlobalHeader()),
      samples_(encoder_.SampleFormat()),
      decoded_(MakeFrame()),
      toEncode_(MakeFrame()),
      write_([this](AVPacket& packet) { muxer_.Write(packet); }),
      duration_(source_.DurationSeconds()) {
  if (!decoded_ || !toEncode_) throw std::bad_alloc();
  // The output comes last, once the source, decoder and encoder have opened, so a failure in those
  // happens before there is an output to clean up.
  output_.emplace(destination, OutputExtension(settings_.format));
  muxer_.Begin(encoder_.Context(), output_->Io());
}

// Stops at frame boundaries and decodes at least one frame if any is left. With 1152-sample frames
// at 44.1 kHz, a step of 1 s takes 39 frames, about 1.02 s.
bool FileConversion::Advance(double seconds) {
  if (allDecoded_) return false;
  const double until = decodedSeconds_ + seconds;
  do {
    if (!decoder_.ReceiveFrame(*decoded_)) {
      allDecoded_ = true;
      return false;
    }
    // Counts decoded samples at the source's rate, not timestamps; Finish compares this sum with
    // the stated duration.
    decodedSeconds_ += static_cast<double>(decoded_->nb_samples) / decoded_->sample_rate;
    samples_.Push(*decoded_);
    av_frame_unref(decoded_.get());
    EncodeQueued(false);
    if (!ReportProgress()) {
      throw ConversionError(ConversionStatus::Cancelled, "converting " + source_.PathText() + " was cancelled");
    }
  } while (decodedSeconds_ < until);
  return true;
}

// To be called once Advance has returned false. The order matters: a source cut short is refused
// first, then the resampled rest is flushed and encoded, the encoder drained, and the muxer
// finished after its last packet.
std::shared_ptr<ConvertedFile> FileConversion::Finish() {
  RequireWholeSource(source_, decodedSeconds_);
  samples_.Flush();
  EncodeQueued(true);
  encoder_.Encode(nullptr, write_);
  muxer_.Finish();
  return output_->Finish(settings_.overwriteExisting);
}

// Encodes whole encoder frames from the queue; with `all`, the short rest too.
void FileConversion::EncodeQueued(bool all) {
  const int frameSize = encoder_.FrameSize();
  // With 3000 samples queued and frames of 1152, two frames go out and 696 samples wait for the
  // next call. With `all` they form the final short frame, the only one an encoder of fixed frame
  // size accepts.
  while (samples_.Queued() >= frameSize || (all && samples_.Queued() > 0)) {
    samples_.Pop(*toEncode_, std::min(frameSize, samples_.Queued()));
    encoder_.Encode(toEncode_.get(), write_);
  }
}

// False when the caller asks to stop.
bool FileConversion::ReportProgress() const {
  if (!progress_) return true;
  // A duration, when present, is above zero, so the division holds. Without one, the position in
  // the file stands in for progress.
  const double fraction = duration_ ? decodedSeconds_ / *duration_ : source_.ReadFraction();
  // 1 is kept for the moment the file is in place.
  return progress_(std::clamp(fraction, 0.0, 0.999));
}

}  // namespace decklist::infra::convert::detail
