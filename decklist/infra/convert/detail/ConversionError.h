// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside a conversion a failed step throws ConversionError, so that each
// FFmpeg call is checked in one line and the handles unwind on their own; the
// public functions catch it and return its result as a value.
#include <string>
#include <string_view>

#include "infra/convert/ConversionResult.h"

namespace decklist::infra::convert::detail {

class ConversionError {
 public:
  ConversionError(ConversionStatus status, std::string message) : result_{status, std::move(message)} {}
  const ConversionResult& Result() const { return result_; }

 private:
  ConversionResult result_;
};

// FFmpeg's text for an error code (a negative AVERROR value).
std::string AvErrorText(int error);

// Throws `status` with "<what>: <FFmpeg's reason>" when `returned` is an
// FFmpeg error; gives `returned` back otherwise.
int CheckAv(int returned, ConversionStatus status, std::string_view what);

// The status of a failed write: DiskFull for ENOSPC, WriteFailed otherwise.
ConversionStatus WriteFailureStatus(int averror);

// Throws WriteFailed or DiskFull, by the error, when `returned` is an error.
int CheckWrite(int returned, std::string_view what);

}  // namespace decklist::infra::convert::detail
