// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The library's state: the current-track record and one branch per format,
// chosen by the path's extension.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "MpegBranch.h"
#include "OggBranch.h"
#include "SaveFailure.h"
#include "StreamInfo.h"
#include "WavBranch.h"
#include "WmaBranch.h"
#include "platform/FileReplacement.h"

namespace trackmeta {

enum class FormatKind { Wma, Wav, Mpeg, Ogg };

// The branch for a path's extension (the text from the last dot of its
// file-name part, ASCII upper-cased); nullopt when there is none.
std::optional<FormatKind> FormatOfPath(std::string_view ansiPath);

class Dispatch {
 public:
  // Creates the format objects (WAV, MPEG, Ogg, WMA) unless they exist.
  void Create();
  // Releases them in the same order; harmless when they do not exist.
  void Release();

  bool Open(std::string_view path);
  bool Save(std::string_view path);
  // The cause of the last Save that answered false without an error
  // raised, as GetMusic_LastError gives it; "" after any other Save.
  std::string LastSaveFailureText() const;

  const TStreamInfo& Record() const { return record_; }
  // Sets one of the record's text fields (the setters' way in).
  void SetText(std::string TStreamInfo::*field, std::string_view value);

 private:
  FormatBranch* BranchFor(std::string_view path);

  // The tag fields as opened are copied only when something is about to
  // change them: most opens are never followed by a setter or a save.
  void KeepOpenedFields();

  TStreamInfo record_;
  OpenedTagFields opened_;
  bool openedKept_ = false;  // opened_ holds them; otherwise record_ does
  // The path of the last OpenMusicFile: the record's file name until a save
  // names another file, then a copy made there.
  bool openedPathInRecord_ = false;
  std::string openedPath_;
  std::string_view OpenedPath() const { return openedPathInRecord_ ? record_.FileName : openedPath_; }
  // The opened file as it was when read (and after each save into it).
  std::optional<platform::FileIdentity> openedIdentity_;
  std::optional<SaveFailure> saveFailure_;
  std::unique_ptr<FormatBranch> wav_, mpeg_, ogg_, wma_;
};

}  // namespace trackmeta
