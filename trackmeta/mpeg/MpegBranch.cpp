#include "core/FormatBranch.h"

namespace trackmeta {
namespace {

// Not supported yet: every open and save answers false.
class MpegBranch final : public FormatBranch {
 public:
  bool Open(TStreamInfo&) override { return false; }
  bool Save(TStreamInfo&) override { return false; }
};

}  // namespace

std::unique_ptr<FormatBranch> MakeMpegBranch() { return std::make_unique<MpegBranch>(); }

}  // namespace trackmeta
