// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outcome of converting one file, as a value: nothing in this library
// throws to its caller.
#include <memory>
#include <string>
#include <string_view>

namespace decklist::infra::convert {

class ConvertedFile;

enum class ConversionStatus {
  Converted,
  Cancelled,          // the caller asked to stop, or a batch skipped the job
  SourceUnreadable,   // missing, not a regular file, not audio, damaged or cut short
  EncoderMissing,     // FFmpeg was built without libmp3lame or libvorbis
  WriteFailed,        // the output could not be written or put in place
  DiskFull,           // a write failed for lack of space (ENOSPC)
  DestinationExists,  // a file is already there and overwriting was not asked for
  InvalidSettings,
};

struct ConversionResult {
  ConversionResult() = default;
  ConversionResult(ConversionStatus outcome, std::string text) : status(outcome), message(std::move(text)) {}

  ConversionStatus status = ConversionStatus::Converted;
  std::string message;  // what went wrong, in English, with the path; empty when converted
  // A conversion asked to stop short of the final name hands over its
  // finished file here (when converted); the last holder that drops it
  // uncommitted removes the file.
  std::shared_ptr<ConvertedFile> output;

  bool Succeeded() const { return status == ConversionStatus::Converted; }
};

// A short English name of the status ("disk full"), for logs and messages.
std::string_view StatusName(ConversionStatus status);

}  // namespace decklist::infra::convert
