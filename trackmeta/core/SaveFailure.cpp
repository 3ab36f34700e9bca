// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveFailure.h"

#include <cstring>

#include "platform/WriteFailure.h"
#include "trackmeta/TrackMeta.h"

namespace trackmeta {
namespace {

// Sorts a failed save's errno into a cause and puts that cause into words. SaveFailureOfErrno maps
// the platform's classification to a SaveCause and keeps the errno beside it; SaveFailureText then
// joins the cause's phrase, the system's text when the cause is only NotWritable, and the path.
// Changed and TooLong are not derived from an errno here, so whoever detects them sets them
// directly.
const char* PhraseOf(SaveCause cause) {
  switch (cause) {
    case SaveCause::NoSpace:
      return TRACKMETA_SAVE_NO_SPACE;
    case SaveCause::DeviceError:
      return TRACKMETA_SAVE_IO_ERROR;
    case SaveCause::ReadOnly:
      return TRACKMETA_SAVE_READ_ONLY;
    case SaveCause::Gone:
      return TRACKMETA_SAVE_GONE;
    case SaveCause::Changed:
      return TRACKMETA_SAVE_CHANGED;
    case SaveCause::TooLong:
      return TRACKMETA_SAVE_TOO_LONG;
    case SaveCause::NotWritable:
      break;
  }
  return TRACKMETA_SAVE_NOT_WRITTEN;
}

}  // namespace

SaveFailure SaveFailureOfErrno(int systemError) {
  // Zero means no errno was left: the default is NotWritable with systemError 0, so the text gets
  // no bracketed part.
  if (systemError == 0) return {};
  switch (platform::WriteFailureOf(systemError)) {
    case platform::WriteFailure::ReadOnly:
      return {SaveCause::ReadOnly, systemError};
    case platform::WriteFailure::NoSpace:
      return {SaveCause::NoSpace, systemError};
    case platform::WriteFailure::DeviceError:
      return {SaveCause::DeviceError, systemError};
    case platform::WriteFailure::Gone:
      return {SaveCause::Gone, systemError};
    case platform::WriteFailure::Other:
      break;
  }
  return {SaveCause::NotWritable, systemError};
}

std::string SaveFailureText(const SaveFailure& failure, std::string_view ansiPath) {
  std::string text = PhraseOf(failure.cause);
  if (failure.cause == SaveCause::NotWritable && failure.systemError != 0)
    text += std::string(" (") + std::strerror(failure.systemError) + ")";
  text += ": ";
  text += ansiPath;
  return text;
}

}  // namespace trackmeta
