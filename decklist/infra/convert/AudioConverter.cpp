// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/AudioConverter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <system_error>

#include "infra/convert/ConvertedFile.h"
#include "infra/convert/detail/AudioDecoder.h"
#include "infra/convert/detail/AudioEncoder.h"
#include "infra/convert/detail/ConversionError.h"
#include "infra/convert/detail/OutputMuxer.h"
#include "infra/convert/detail/SampleConverter.h"
#include "infra/convert/detail/TemporaryOutputFile.h"

namespace decklist::infra::convert {
namespace {

using detail::ConversionError;

// A decode that ends this much before the stated duration means the file was
// cut short (a partial copy, a drive pulled out) rather than rounding.
constexpr double kShortfallSeconds = 0.5;
constexpr double kShortfallFraction = 0.01;

void RequireDestinationFree(const std::filesystem::path& source, const std::filesystem::path& destination,
                            bool overwrite) {
  struct stat status {};
  if (::lstat(destination.c_str(), &status) != 0) return;
  if (!overwrite) throw ConversionError(ConversionStatus::DestinationExists, destination.string() + " exists");
  std::error_code error;
  if (std::filesystem::equivalent(source, destination, error)) {
    throw ConversionError(ConversionStatus::DestinationExists, destination.string() + " is the source itself");
  }
}

void RequireWholeSource(const detail::AudioSource& source, double decodedSeconds) {
  if (!source.DurationIsExact()) return;
  const double stated = *source.DurationSeconds();
  if (stated - decodedSeconds <= std::max(kShortfallSeconds, stated * kShortfallFraction)) return;
  throw ConversionError(ConversionStatus::SourceUnreadable,
                        source.PathText() + " is cut short: it holds " + std::to_string(decodedSeconds) +
                            " s of its " + std::to_string(stated) + " s");
}

// Encodes whole encoder frames from the queue; with `all`, the short rest too.
void EncodeQueued(detail::SampleConverter& samples, detail::AudioEncoder& encoder, AVFrame& frame,
                  const detail::AudioEncoder::PacketSink& sink, bool all) {
  const int frameSize = encoder.FrameSize();
  while (samples.Queued() >= frameSize || (all && samples.Queued() > 0)) {
    samples.Pop(frame, std::min(frameSize, samples.Queued()));
    encoder.Encode(&frame, sink);
  }
}

class ProgressMeter {
 public:
  ProgressMeter(const detail::AudioSource& source, const ConversionProgress& progress)
      : source_(source), progress_(progress), duration_(source.DurationSeconds()) {}

  // False when the caller asks to stop.
  bool Report(double decodedSeconds) const {
    if (!progress_) return true;
    const double fraction = duration_ ? decodedSeconds / *duration_ : source_.ReadFraction();
    // 1 is kept for the moment the file is in place.
    return progress_(std::clamp(fraction, 0.0, 0.999));
  }

 private:
  const detail::AudioSource& source_;
  const ConversionProgress& progress_;
  std::optional<double> duration_;
};

// The finished output, flushed to the device, not yet under its final name.
std::shared_ptr<ConvertedFile> RunConversion(const std::filesystem::path& sourcePath,
                                             const std::filesystem::path& destination,
                                             const ConversionSettings& settings, const ConversionProgress& progress) {
  RequireDestinationFree(sourcePath, destination, settings.overwriteExisting);
  // Declared first so that it goes last: the muxer writes into its I/O context.
  std::optional<detail::TemporaryOutputFile> output;
  detail::AudioSource source(sourcePath);
  detail::AudioDecoder decoder(source);
  detail::OutputMuxer muxer(settings.format);
  detail::AudioEncoder encoder(settings, muxer.WantsGlobalHeader());
  detail::SampleConverter samples(encoder.SampleFormat());
  const detail::FrameHandle decoded = detail::MakeFrame();
  const detail::FrameHandle toEncode = detail::MakeFrame();
  if (!decoded || !toEncode) throw std::bad_alloc();

  output.emplace(destination, OutputExtension(settings.format));
  muxer.Begin(encoder.Context(), output->Io());
  const detail::AudioEncoder::PacketSink write = [&muxer](AVPacket& packet) { muxer.Write(packet); };
  const ProgressMeter meter(source, progress);

  // Progress and the completeness check count decoded samples rather than
  // trust timestamps, which some files lack or start late.
  double decodedSeconds = 0.0;
  while (decoder.ReceiveFrame(*decoded)) {
    decodedSeconds += static_cast<double>(decoded->nb_samples) / decoded->sample_rate;
    samples.Push(*decoded);
    av_frame_unref(decoded.get());
    EncodeQueued(samples, encoder, *toEncode, write, false);
    if (!meter.Report(decodedSeconds)) {
      throw ConversionError(ConversionStatus::Cancelled, "converting " + source.PathText() + " was cancelled");
    }
  }
  RequireWholeSource(source, decodedSeconds);
  samples.Flush();
  EncodeQueued(samples, encoder, *toEncode, write, true);
  encoder.Encode(nullptr, write);
  muxer.Finish();
  return output->Finish(settings.overwriteExisting);
}

}  // namespace

AudioConverter::AudioConverter(ConversionSettings settings) : settings_(settings) {}

ConversionResult AudioConverter::Convert(const std::filesystem::path& source,
                                         const std::filesystem::path& destination,
                                         const ConversionProgress& progress) const {
  ConversionResult result = ConvertUncommitted(source, destination, progress);
  if (!result.Succeeded()) return result;
  ConversionResult placed = result.output->Commit();
  if (placed.Succeeded() && progress) progress(1.0);
  return placed;
}

ConversionResult AudioConverter::ConvertUncommitted(const std::filesystem::path& source,
                                                    const std::filesystem::path& destination,
                                                    const ConversionProgress& progress) const {
  if (auto problem = SettingsProblem(settings_)) return {ConversionStatus::InvalidSettings, *problem};
  try {
    ConversionResult result;
    result.output = RunConversion(source, destination, settings_, progress);
    return result;
  } catch (const ConversionError& error) {
    return error.Result();
  } catch (const std::bad_alloc&) {
    return {ConversionStatus::WriteFailed, "out of memory converting " + source.string()};
  }
}

}  // namespace decklist::infra::convert
