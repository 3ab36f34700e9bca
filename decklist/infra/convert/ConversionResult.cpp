// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/ConversionResult.h"

namespace decklist::infra::convert {

// Turns a status into a fixed English phrase. The views point at string literals, so they stay
// valid for the whole run. No default case: a value outside the enumerators leaves the switch and
// gets the last return.
std::string_view StatusName(ConversionStatus status) {
  switch (status) {
    case ConversionStatus::Converted: return "converted";
    case ConversionStatus::Cancelled: return "cancelled";
    case ConversionStatus::SourceUnreadable: return "source unreadable";
    case ConversionStatus::EncoderMissing: return "encoder missing";
    case ConversionStatus::WriteFailed: return "write failed";
    case ConversionStatus::DiskFull: return "disk full";
    case ConversionStatus::DestinationExists: return "destination exists";
    case ConversionStatus::InvalidSettings: return "invalid settings";
  }
  return "unknown";
}

}  // namespace decklist::infra::convert
