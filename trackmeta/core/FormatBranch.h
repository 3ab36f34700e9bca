// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One format's open and save branch, owning that format's object for the
// library's initialised life. The object keeps the state of its last read,
// which the save branch relies on.
#include <optional>

#include "ByteSource.h"
#include "SaveFailure.h"
#include "StreamInfo.h"

namespace trackmeta {

class FormatBranch {
 public:
  virtual ~FormatBranch() = default;
  // Fills the (already reset) record from info.FileName, and `identity`
  // with the identity of the file as the branch read it (nullopt when it
  // could not be opened), taken from the open that read it.
  virtual bool Open(TStreamInfo& info, ReadIdentity& identity) = 0;
  // Writes the record's tag fields into info.FileName; `opened` holds them
  // as the last open (or the last save) left them, so that only what the
  // caller changed since is written.
  virtual bool Save(TStreamInfo& info, const OpenedTagFields& opened) = 0;
  // Why the last Save answered false, when the branch knows better than
  // the errno its failed call left.
  virtual std::optional<SaveFailure> LastSaveFailure() const { return std::nullopt; }
};

}  // namespace trackmeta
