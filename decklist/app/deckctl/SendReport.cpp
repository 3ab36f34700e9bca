// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/SendReport.h"

#include <algorithm>
#include <system_error>

#include "app/deckctl/OutputText.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

using decklist::core::send::SendOutcome;
using decklist::core::send::SentFile;

// Puts the results of sending and importing into words. For a file's line, OutcomeWord gives the
// first word, SentReason the explanation, and EndedListed decides whether the path on the player
// may be shown; CountNotListed relies on EndedListed too. A refused import takes its text from
// DescribeReadFailure or from the DescribeRefusal for sends when the cause lies there. Switches
// without a default are followed by a fallback text, for a value that no case names.
std::string SystemMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

// The views point at literals, so they stay valid for the whole run. Both kinds of skip share one
// word, and the reason on the line tells them apart.
std::string_view OutcomeWord(SendOutcome outcome) {
  switch (outcome) {
    case SendOutcome::kCopied:
      return "sent";
    case SendOutcome::kConverted:
      return "converted";
    case SendOutcome::kReused:
      return "reused";
    case SendOutcome::kSkippedDeclined:
    case SendOutcome::kSkippedListed:
      return "skipped";
    case SendOutcome::kFailed:
      return "failed";
    case SendOutcome::kCancelled:
      return "cancelled";
  }
  return "unknown";
}

// The reason printed after the source: the job's message, or what the
// outcome means when it gave none.
std::string SentReason(const SentFile& file) {
  if (!file.message.empty()) {
    // The planner's messages end with the source ("missing: /pc/a.mp3"),
    // which the line shows already.
    const std::string tail = ": " + file.source.string();
    // For source /pc/a.mp3 the tail has 11 characters; "missing: /pc/a.mp3" has 18, so the
    // comparison starts at 7 and "missing" is left. The size test comes first to keep the
    // subtraction from wrapping, and being strict it leaves a message that is nothing but the tail
    // uncut.
    const bool endsWithSource = file.message.size() > tail.size() &&
                                file.message.compare(file.message.size() - tail.size(), tail.size(), tail) == 0;
    return endsWithSource ? file.message.substr(0, file.message.size() - tail.size()) : file.message;
  }
  // Reached only when the job gave no message. Outcomes without a case return an empty reason, and
  // PrintSentFiles then prints neither brackets nor a colon.
  switch (file.outcome) {
    case SendOutcome::kSkippedDeclined:
      return "a file of that name is on the player and was kept (add --replace replaces it)";
    case SendOutcome::kSkippedListed:
      return "the list holds a track at this path already";
    case SendOutcome::kFailed:
      return "failed";
    default:
      return {};
  }
}

// These texts end the line that PrintUnresolved writes, after the line number and the entry's own
// text.
std::string_view UnresolvedReasonText(decklist::core::desktop::UnresolvedReason reason) {
  using decklist::core::desktop::UnresolvedReason;
  switch (reason) {
    case UnresolvedReason::InvalidText:
      return "not valid text";
    case UnresolvedReason::InvalidLocation:
      return "not a valid location";
    case UnresolvedReason::NoLocation:
      return "no location";
    case UnresolvedReason::NotLocal:
      return "not a local file";
    case UnresolvedReason::UnknownDrive:
      return "on an unknown drive";
    case UnresolvedReason::FileMissing:
      return "no such file";
    case UnresolvedReason::NotAFile:
      return "not a regular file";
    case UnresolvedReason::Inaccessible:
      return "its folder cannot be searched";
    case UnresolvedReason::LinkLoop:
      return "a link that leads back to itself";
    case UnresolvedReason::MalformedKey:
      return "its key has no entry number";
    case UnresolvedReason::NumberTooLarge:
      return "its entry number is too large";
    case UnresolvedReason::RepeatedNumber:
      return "a later line has the same entry number";
  }
  return "unresolved";
}

std::string DescribeReadFailure(const decklist::core::desktop::ReadFailure& failure) {
  using decklist::core::desktop::ReadError;
  const std::string at = failure.line > 0 ? " (line " + std::to_string(failure.line) + ")" : std::string();
  switch (failure.error) {
    case ReadError::Unreadable:
      return "the playlist cannot be read: " + SystemMessage(failure.systemError);
    case ReadError::NotAFile:
      return "the playlist is not a regular file";
    case ReadError::TooLarge:
      // The limits in these sentences are plain text and not taken from the reader, so a changed
      // limit needs a changed sentence here.
      return "the playlist is larger than 16 MiB";
    case ReadError::LineTooLong:
      return "the playlist has a line longer than 32 KiB" + at;
    case ReadError::TooManyEntries:
      return "the playlist has more than 100000 entries";
    case ReadError::UnknownFormat:
      return "the file is no playlist of a known format (M3U, M3U8, PLS, XSPF)";
    case ReadError::Malformed:
      return "the playlist is malformed" + at;
  }
  return "the playlist cannot be read";
}

}  // namespace

void PrintSentFiles(std::ostream& out, const decklist::core::send::SendSummary& summary) {
  for (const SentFile& file : summary.files) {
    out << OutcomeWord(file.outcome) << ' ' << Field(file.source.string());
    const std::string reason = Field(SentReason(file));
    // A track listed already counts as listed, yet its line takes the other branch: it shows the
    // reason after a colon and no path on the player.
    if (EndedListed(file) && file.outcome != SendOutcome::kSkippedListed) {
      // The path on the player is GBK and is converted first; the source is a native path and is
      // printed from its own bytes.
      out << " -> " << Field(Utf8Of(file.playerPath.Bytes()));
      if (!reason.empty()) out << " (" << reason << ')';
    } else if (!reason.empty()) {
      out << ": " << reason;
    }
    out << '\n';
  }
}

// Field is applied to the entry's text because it comes from the playlist and could hold a tab or
// other control character that would upset the line.
void PrintUnresolved(std::ostream& out, std::span<const decklist::core::desktop::UnresolvedEntry> entries) {
  for (const decklist::core::desktop::UnresolvedEntry& entry : entries)
    out << "unresolved line " << entry.line << ": " << Field(entry.text) << ": " << UnresolvedReasonText(entry.reason)
        << '\n';
}

// The default covers declined skips, failures and cancelled files. A new outcome counts as not
// listed until it is added here, which also changes CountNotListed.
bool EndedListed(const SentFile& file) {
  switch (file.outcome) {
    case SendOutcome::kCopied:
    case SendOutcome::kConverted:
    case SendOutcome::kReused:
    case SendOutcome::kSkippedListed:
      return true;
    default:
      return false;
  }
}

// Two files copied, one listed already and one failed give 1.
std::size_t CountNotListed(const decklist::core::send::SendSummary& summary) {
  return static_cast<std::size_t>(std::count_if(summary.files.begin(), summary.files.end(),
                                                [](const SentFile& file) { return !EndedListed(file); }));
}

// The error number is used only when the free space could not be measured, and the two byte counts
// only when there is too little of it.
std::string DescribeRefusal(const decklist::core::send::SendStart& start) {
  using decklist::core::send::SendStartStatus;
  switch (start.status) {
    case SendStartStatus::kStarted:
      return "started";
    case SendStartStatus::kNoPlayer:
      return "the player's lists are not loaded";
    case SendStartStatus::kListGone:
      return "the list went away";
    case SendStartStatus::kSpaceUnknown:
      return "cannot measure the player's free space: " + SystemMessage(start.error);
    case SendStartStatus::kNotEnoughSpace:
      return "not enough room on the player: the files need about " + std::to_string(start.neededBytes) +
             " bytes and " + std::to_string(start.freeBytes) + " are free; nothing was sent";
    case SendStartStatus::kCancelled:
      return "interrupted, or the player went away, before anything was sent";
    case SendStartStatus::kAlreadyStarted:
      return "the batch ran already";
  }
  return "the batch did not start";
}

// The read and send members are each used for one status alone. A send refused because the list
// went away becomes "the list went away; no list was made".
std::string DescribeRefusal(const decklist::core::send::ImportStart& start) {
  using decklist::core::send::ImportStartStatus;
  switch (start.status) {
    case ImportStartStatus::kStarted:
      return "started";
    case ImportStartStatus::kUnreadable:
      return DescribeReadFailure(start.read);
    case ImportStartStatus::kNoPlayer:
      return "the player's lists are not loaded";
    case ImportStartStatus::kNoListName:
      return "the name asked for can name no list on the player (GBK, no \\ / : * ? \" < > |)";
    case ImportStartStatus::kNameTaken:
      return "a list of the name asked for exists already";
    case ImportStartStatus::kCreateFailed:
      return "the new list could not be created";
    case ImportStartStatus::kSendRefused:
      return DescribeRefusal(start.send) + "; no list was made";
    case ImportStartStatus::kCancelled:
      return "interrupted before anything was imported";
    case ImportStartStatus::kAlreadyStarted:
      return "the import ran already";
  }
  return "the import did not start";
}

}  // namespace decklist::app::deckctl
