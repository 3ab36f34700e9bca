#include "core/FormatBranch.h"

namespace trackmeta {
namespace {

// Not supported yet: every open and save answers false.
class OggBranch final : public FormatBranch {
 public:
  bool Open(TStreamInfo&) override { return false; }
  bool Save(TStreamInfo&) override { return false; }
};

}  // namespace

std::unique_ptr<FormatBranch> MakeOggBranch() { return std::make_unique<OggBranch>(); }

}  // namespace trackmeta
