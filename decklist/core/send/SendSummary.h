// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What sending computer files onto the player came to: whether the batch
// started at all (a player too full refuses it whole), then one line per
// input file, in the order of the input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include "core/text/AnsiPath.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {

enum class SendStartStatus {
  kStarted,
  kNoPlayer,        // no player, or its lists are not loaded
  kListGone,        // the list named is not (or no longer) there
  kSpaceUnknown,    // the player's free space could not be measured (`error`)
  kNotEnoughSpace,  // the batch needs more than the player has free
  kCancelled,       // cancelled, or the player went away, while the batch was being planned
  kAlreadyStarted,  // a job runs once
};

struct SendStart {
  SendStartStatus status = SendStartStatus::kStarted;
  std::uint64_t neededBytes = 0;  // the batch's estimate, for kNotEnoughSpace
  std::uint64_t freeBytes = 0;    // free on the player, for kNotEnoughSpace
  int error = 0;                  // errno, for kSpaceUnknown
  bool Started() const { return status == SendStartStatus::kStarted; }
};

enum class SendOutcome {
  kCopied,           // a file the player plays, copied into its Music folder
  kConverted,        // converted into the Music folder, tags written
  kReused,           // already on the player: listed without copying
  kSkippedDeclined,  // the user declined to replace a file of that name
  kSkippedListed,    // the list holds (or the batch gives) a track at that player path already
  kFailed,           // see the message
  kCancelled,        // the job was cancelled, or the player or the list went away
};

// Why a file failed, for a window to say in its own words; `message` keeps
// the details in English.
enum class SendFailure {
  kOther,             // only the message says
  kSourceMissing,     // the computer file is not there
  kSourceNotAFile,    // it is a folder, a device or the like
  kSourceUnreadable,  // it cannot be read, or it changed while it was copied
  kNotMusic,          // neither a file the player plays nor one that converts
  kNoSpace,           // the player is full
  kWriteFailed,       // writing on the player failed (`systemError` when known)
  kOffPlayer,         // its place on the player leads off the player
  kTagsNotWritten,    // the converted file could not take its tags
};

struct SentFile {
  std::filesystem::path source;  // as given (native)
  SendOutcome outcome = SendOutcome::kFailed;
  AnsiPath playerPath;     // "T:\Music\a.mp3"; empty when there is none
  std::string message;     // English (UTF-8): why it failed or what went half right
  // Its name on the player is not its own: that had letters without a GBK form,
  // or (`shortened`) it was too long for the player's names.
  bool renamed = false;
  bool shortened = false;
  bool repeated = false;  // kSkippedListed: the same file comes earlier in the batch
  SendFailure failure = SendFailure::kOther;  // kFailed: why, as a kind
  int systemError = 0;                        // kFailed: errno, when one is known
};

struct SendSummary {
  SendStart start;
  std::vector<SentFile> files;  // one per input file, in input order; empty when not started
  bool cancelled = false;

  std::size_t Count(SendOutcome outcome) const;
  // Listed on the player: copied, converted or reused.
  bool Listed(std::size_t file) const;
};

// A short English name of the outcome ("skipped (declined)"), for logs.
std::string_view OutcomeName(SendOutcome outcome);

}  // namespace decklist::core::send
