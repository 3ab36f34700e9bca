// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/ConversionError.h"

#include <array>
#include <cerrno>

#include "infra/convert/detail/Ffmpeg.h"

namespace decklist::infra::convert::detail {

// Turns negative FFmpeg return codes into ConversionError exceptions that say what was attempted
// and why it failed. CheckAv takes the status from its caller, while CheckWrite derives it from
// the code itself. Both hand zero and positive values back unchanged.
std::string AvErrorText(int error) {
  std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
  // av_strerror returns a negative value when it has no description for the code, so the number is
  // shown instead.
  if (av_strerror(error, text.data(), text.size()) < 0) return "error " + std::to_string(error);
  return text.data();
}

int CheckAv(int returned, ConversionStatus status, std::string_view what) {
  if (returned < 0) throw ConversionError(status, std::string(what) + ": " + AvErrorText(returned));
  return returned;
}

ConversionStatus WriteFailureStatus(int averror) {
  return averror == AVERROR(ENOSPC) ? ConversionStatus::DiskFull : ConversionStatus::WriteFailed;
}

int CheckWrite(int returned, std::string_view what) {
  if (returned >= 0) return returned;
  const ConversionStatus status = WriteFailureStatus(returned);
  const std::string reason = status == ConversionStatus::DiskFull ? "the disk is full" : AvErrorText(returned);
  throw ConversionError(status, std::string(what) + ": " + reason);
}

}  // namespace decklist::infra::convert::detail
