#pragma once
// One format's open and save branch, owning that format's object for the
// library's initialised life. The object keeps the state of its last read,
// which the save branch relies on.
#include "StreamInfo.h"

namespace trackmeta {

class FormatBranch {
 public:
  virtual ~FormatBranch() = default;
  // Fills the (already reset) record from info.FileName.
  virtual bool Open(TStreamInfo& info) = 0;
  // Writes the record's tag fields into info.FileName.
  virtual bool Save(TStreamInfo& info) = 0;
};

}  // namespace trackmeta
