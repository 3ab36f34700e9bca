#pragma once
// One format's open and save branch, owning that format's object for the
// library's initialised life. The object keeps the state of its last read,
// which the save branch relies on.
#include <memory>

#include "core/StreamInfo.h"

namespace trackmeta {

class FormatBranch {
 public:
  virtual ~FormatBranch() = default;
  // Fills the (already reset) record from info.FileName.
  virtual bool Open(TStreamInfo& info) = 0;
  // Writes the record's tag fields into info.FileName.
  virtual bool Save(TStreamInfo& info) = 0;
};

// Factories, one per format, in the order the library creates them.
std::unique_ptr<FormatBranch> MakeWavBranch();
std::unique_ptr<FormatBranch> MakeMpegBranch();
std::unique_ptr<FormatBranch> MakeOggBranch();
std::unique_ptr<FormatBranch> MakeWmaBranch();

}  // namespace trackmeta
