// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/SendSummary.h"

#include <algorithm>
#include "core/CoreNamespace.h"

namespace decklist::core::send {

// Questions asked of a finished summary, none of which change it: how many files ended one way,
// whether one file ended as a row of the list, and the plain name of an outcome.
std::size_t SendSummary::Count(SendOutcome outcome) const {
  return static_cast<std::size_t>(
      std::count_if(files.begin(), files.end(), [outcome](const SentFile& file) { return file.outcome == outcome; }));
}

bool SendSummary::Listed(std::size_t file) const {
  // An index past the end is answered with false; a batch that did not start has no files, so
  // there every index is.
  if (file >= files.size()) return false;
  const SendOutcome outcome = files[file].outcome;
  return outcome == SendOutcome::kCopied || outcome == SendOutcome::kConverted || outcome == SendOutcome::kReused;
}

std::string_view OutcomeName(SendOutcome outcome) {
  switch (outcome) {
    case SendOutcome::kCopied:
      return "copied";
    case SendOutcome::kConverted:
      return "converted";
    case SendOutcome::kReused:
      return "reused";
    case SendOutcome::kSkippedDeclined:
      return "skipped (declined)";
    case SendOutcome::kSkippedListed:
      return "skipped (listed already)";
    case SendOutcome::kFailed:
      return "failed";
    case SendOutcome::kCancelled:
      return "cancelled";
  }
  // Reached by a value outside the enumerators; with no default label, compilers can warn when a
  // new outcome lacks a case.
  return "unknown";
}

}  // namespace decklist::core::send
