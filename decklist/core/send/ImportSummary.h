// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What importing a desktop playlist came to: whether it started (and why
// not), the new list, the entries the reader could not resolve and a line
// per entry sent.
#include <optional>
#include <string>
#include <vector>

#include "core/import/PlaylistTypes.h"
#include "core/send/SendSummary.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
using ListId = int;
}

namespace decklist::core::send {

enum class ImportStartStatus {
  kStarted,
  kUnreadable,      // the playlist could not be read (`read`)
  kNoPlayer,        // no player, or its lists are not loaded
  kNoListName,      // the name asked for (SetListName, or the name prompt's answer) is no valid list name
  kNameTaken,       // a list has the name asked for
  kCreateFailed,    // the new list could not be made (no free numbered name, the file system)
  kSendRefused,     // the sending refused to start (`send`: not enough space...): the new list is deleted
  kCancelled,       // cancelled before it started, or the user gave no list name
  kAlreadyStarted,  // a job runs once
};

struct ImportStart {
  ImportStartStatus status = ImportStartStatus::kStarted;
  desktop::ReadFailure read;  // for kUnreadable
  SendStart send;             // for kSendRefused
  bool Started() const { return status == ImportStartStatus::kStarted; }
};

struct ImportSummary {
  ImportStart start;
  std::string listName;      // GBK, as created
  std::optional<ListId> list;  // nullopt once the list is deleted or gone
  // Together the problems of the import: entries the reader could not
  // resolve, and the files of `sent` that did not get listed.
  std::vector<desktop::UnresolvedEntry> unresolved;
  SendSummary sent;  // one line per resolved entry, in the playlist's order
  bool cancelled = false;
};

}  // namespace decklist::core::send
