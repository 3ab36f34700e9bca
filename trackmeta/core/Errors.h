// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors that leave OpenMusicFile/SaveMusicFile as exceptions (see
// TrackMeta.h). Their texts are ANSI and follow the messages of the
// run-time library the original was built with.
#include <stdexcept>
#include <string>

namespace trackmeta {

class TrackMetaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that should have been a number: "'abc' is not a valid integer value".
class EConvertError : public TrackMetaError {
 public:
  using TrackMetaError::TrackMetaError;
};

// A file a reader had to open could not be opened: "Cannot open file "x"".
class EFOpenError : public TrackMetaError {
 public:
  using TrackMetaError::TrackMetaError;
};

// A read that ran short: "Stream read error".
class EReadError : public TrackMetaError {
 public:
  using TrackMetaError::TrackMetaError;
};

// An error reported by the media-format runtime.
class EMediaRuntimeError : public TrackMetaError {
 public:
  using TrackMetaError::TrackMetaError;
};

EFOpenError CannotOpenFile(const std::string& ansiPath);
EReadError StreamReadError();

}  // namespace trackmeta
