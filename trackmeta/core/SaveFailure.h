// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why SaveMusicFile wrote nothing, and the text GetMusic_LastError gives
// for it: one of the cause phrases of TrackMeta.h, then the path.
#include <optional>
#include <string>
#include <string_view>

namespace trackmeta {

enum class SaveCause {
  NoSpace,
  DeviceError,
  ReadOnly,
  Gone,
  Changed,       // the file is no longer the one the last open read
  TooLong,       // a text does not fit the field the format stores it in
  NotWritable,   // another refusal; systemError tells which when known
};

struct SaveFailure {
  SaveCause cause = SaveCause::NotWritable;
  int systemError = 0;  // errno of the failed call, 0 when none
};

// The cause an errno value from a write-side call stands for.
SaveFailure SaveFailureOfErrno(int systemError);

// "<cause phrase>: <path>"; for NotWritable with an errno, the system's
// text for it in brackets after the phrase.
std::string SaveFailureText(const SaveFailure& failure, std::string_view ansiPath);

}  // namespace trackmeta
