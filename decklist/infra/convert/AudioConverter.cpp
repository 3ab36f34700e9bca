// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/AudioConverter.h"

#include <limits>

#include "infra/convert/ConvertedFile.h"
#include "infra/convert/SteppedConversion.h"

namespace decklist::infra::convert {

// Runs a SteppedConversion to its end on the calling thread. ConvertUncommitted returns the
// finished but unplaced result, and Convert hands that same result to CommitConverted.
AudioConverter::AudioConverter(ConversionSettings settings) : settings_(settings) {}

ConversionResult AudioConverter::Convert(const std::filesystem::path& source,
                                         const std::filesystem::path& destination,
                                         const ConversionProgress& progress) const {
  ConversionResult placed = CommitConverted(ConvertUncommitted(source, destination, progress));
  // Told only after a successful commit; the answer is ignored, since there is nothing left to
  // cancel.
  if (placed.Succeeded() && progress) progress(1.0);
  return placed;
}

ConversionResult AudioConverter::ConvertUncommitted(const std::filesystem::path& source,
                                                    const std::filesystem::path& destination,
                                                    const ConversionProgress& progress) const {
  SteppedConversion conversion(settings_, source, destination, progress);
  // An infinite limit never cuts a step short; the loop ends when Step returns false, and only
  // then is the result taken.
  while (conversion.Step(std::numeric_limits<double>::infinity())) {
  }
  return std::move(conversion.Result());
}

}  // namespace decklist::infra::convert
