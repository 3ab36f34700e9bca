// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl export LIST OUT.m3u8: a list written for desktop players; OUT
// "-" writes it to standard output.
#include <iostream>
#include <system_error>

#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/OutputText.h"
#include "app/deckctl/PlayerAccess.h"
#include "app/deckctl/StandardStreams.h"
#include "core/send/ListExport.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

// Writes a list as M3U8 to a file or to standard output and words whatever went wrong. RunExport
// checks the list first, then renders or exports it; a result that is not Written() goes to
// DescribeExportFailure, and Fail throws the text with exit status 1. That description has two
// levels: the list's own status first, then the writer's status when the list's status is
// kWriteFailed.
std::string DescribeExportFailure(const decklist::core::send::ListExportResult& result,
                                  const decklist::core::PlayerSession& session, decklist::core::ListId id, const std::string& out) {
  using decklist::core::desktop::ExportStatus;
  using decklist::core::send::ListExportStatus;
  // Only the cannot-create and write-failed messages use this text of the system error.
  const std::string why = std::error_code(result.write.systemError, std::generic_category()).message();
  switch (result.status) {
    case ListExportStatus::kWritten:
      return "written";
    case ListExportStatus::kListGone:
      return "the list went away";
    case ListExportStatus::kUnresolvedPath: {
      const decklist::core::TrackModel& model = *session.Model(id);
      // The row index is checked against the model before use, and "?" stands for a path that
      // cannot be looked up.
      const std::string path = result.row < model.Rows().size() ? Utf8Of(model.Rows()[result.row].path.Bytes()) : "?";
      // Rows are counted from 0 here and from 1 for the user: index 4 is reported as row 5.
      return "row " + std::to_string(result.row + 1) + " (" + path + ") names no present drive";
    }
    case ListExportStatus::kWriteFailed:
      // The list itself was fine, so the reason is in result.write, which the next switch reads.
      break;
  }
  switch (result.write.status) {
    case ExportStatus::Written:
      return "written";
    case ExportStatus::InvalidName:
      return "the list's name cannot be written as UTF-8";
    case ExportStatus::InvalidEntry:
      return "row " + std::to_string(result.write.entry + 1) + " cannot be written in an M3U8 file";
    case ExportStatus::CannotCreate:
      return "cannot create a file beside " + out + ": " + why;
    case ExportStatus::WriteFailed:
      return "cannot write " + out + ": " + why;
  }
  // Reached only if the status is none of the enumerators above.
  return "cannot write " + out;
}

}  // namespace

int RunExport(const Invocation& invocation, decklist::core::PlayerSession& session) {
  const decklist::core::ListId id = RequireList(session, invocation.operands.at(0));
  RequireReadable(session, id);
  const std::string& out = invocation.operands.at(1);
  if (out == kStandardStream) {
    // Standard output carries the playlist alone.
    std::string content;
    // The whole playlist is built in memory first, so a failure leaves standard output empty
    // instead of holding half a list.
    const decklist::core::send::ListExportResult result = decklist::core::send::RenderListAsM3u8(session, id, content);
    if (!result.Written()) Fail(DescribeExportFailure(result, session, id, "standard output"));
    std::cout << content;
    return kExitFine;
  }
  const decklist::core::send::ListExportResult result = decklist::core::send::ExportListToM3u8(session, id, out);
  if (!result.Written()) Fail(DescribeExportFailure(result, session, id, out));
  // Fail does not return, so the count is taken only after a successful export.
  const auto rows = static_cast<std::size_t>(session.Model(id)->RowCount());
  std::cout << "exported " << Counted(rows, "track", "tracks") << " of \"" << ListName(session, id) << "\" to " << out
            << '\n';
  return kExitFine;
}

}  // namespace decklist::app::deckctl
