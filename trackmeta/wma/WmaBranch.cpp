#include "core/FormatBranch.h"

namespace trackmeta {
namespace {

// Not supported yet: every open and save answers false.
class WmaBranch final : public FormatBranch {
 public:
  bool Open(TStreamInfo&) override { return false; }
  bool Save(TStreamInfo&) override { return false; }
};

}  // namespace

std::unique_ptr<FormatBranch> MakeWmaBranch() { return std::make_unique<WmaBranch>(); }

}  // namespace trackmeta
