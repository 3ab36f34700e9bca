// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One file's conversion, taken a stretch of audio at a time so that a batch
// can let its threads take turns between more files than it has threads.
// Everything it opens it owns; going away unfinished removes its output.
// Failures throw ConversionError (the callers turn them into results).
#include <filesystem>
#include <memory>
#include <optional>

#include "infra/convert/AudioConverter.h"
#include "infra/convert/detail/AudioDecoder.h"
#include "infra/convert/detail/AudioEncoder.h"
#include "infra/convert/detail/OutputMuxer.h"
#include "infra/convert/detail/SampleConverter.h"
#include "infra/convert/detail/TemporaryOutputFile.h"

namespace decklist::infra::convert::detail {

class FileConversion {
 public:
  // Opens the source, the codecs and the temporary output, and writes the
  // output's header. `progress` must outlive the object.
  FileConversion(const std::filesystem::path& source, const std::filesystem::path& destination,
                 const ConversionSettings& settings, const ConversionProgress& progress);
  FileConversion(const FileConversion&) = delete;
  FileConversion& operator=(const FileConversion&) = delete;

  // Converts at least `seconds` more of the source (one decoded frame at
  // least); false once the whole source has been decoded and encoded.
  // Throws Cancelled when the progress callback asks to stop.
  bool Advance(double seconds);
  // Once Advance returned false: checks the source was whole, finishes the
  // output and syncs it; the file is still under its temporary name.
  std::shared_ptr<ConvertedFile> Finish();

 private:
  void EncodeQueued(bool all);
  bool ReportProgress() const;

  ConversionSettings settings_;
  const ConversionProgress& progress_;
  // Declared first so that it goes last: the muxer writes into its I/O context.
  std::optional<TemporaryOutputFile> output_;
  AudioSource source_;
  AudioDecoder decoder_;
  OutputMuxer muxer_;
  AudioEncoder encoder_;
  SampleConverter samples_;
  FrameHandle decoded_;
  FrameHandle toEncode_;
  AudioEncoder::PacketSink write_;
  std::optional<double> duration_;
  // Progress and the completeness check count decoded samples rather than
  // trust timestamps, which some files lack or start late.
  double decodedSeconds_ = 0.0;
  bool allDecoded_ = false;
};

}  // namespace decklist::infra::convert::detail
