// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/SteppedConversion.h"

#include <new>

#include "infra/convert/detail/ConversionError.h"
#include "infra/convert/detail/FileConversion.h"

namespace decklist::infra::convert {

// Runs a FileConversion in steps and turns the exceptions it throws into a result value. The
// constructor opens it, each Step advances it, and the step that finds no audio left also finishes
// the output. conversion_ is non-null just while work remains, so Step reads the end, good or bad,
// from that pointer.
SteppedConversion::SteppedConversion(const ConversionSettings& settings, const std::filesystem::path& source,
                                     const std::filesystem::path& destination, const ConversionProgress& progress)
    : source_(source) {
  if (auto problem = SettingsProblem(settings)) {
    result_ = {ConversionStatus::InvalidSettings, *problem};
    return;
  }
  Guarded([&] { conversion_ = std::make_unique<detail::FileConversion>(source, destination, settings, progress); });
}

// Defined here because the header only declares FileConversion, and unique_ptr needs the full type
// to delete it.
SteppedConversion::~SteppedConversion() = default;

bool SteppedConversion::Step(double seconds) {
  if (!conversion_) return false;
  Guarded([&] {
    if (conversion_->Advance(seconds)) return;
    result_.output = conversion_->Finish();
    conversion_.reset();
  });
  return conversion_ != nullptr;
}

template <typename Part>
void SteppedConversion::Guarded(Part&& part) {
  try {
    part();
    return;
  } catch (const detail::ConversionError& error) {
    result_ = error.Result();
  } catch (const std::bad_alloc&) {
    result_ = {ConversionStatus::WriteFailed, "out of memory converting " + source_.string()};
  }
  // Success has returned above, so this runs after a caught failure and makes later steps return
  // false.
  conversion_.reset();
}

}  // namespace decklist::infra::convert
