// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/ListExport.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/QtAnsi.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {
namespace {

// The list's GBK text in UTF-8 as the list shows it (a byte that is not GBK as "?").
std::string Utf8Of(std::string_view ansi) { return FromAnsi(ansi).toStdString(); }

// The list's name and entries, or the reason in `result` when there are none.
std::optional<std::pair<std::string, std::vector<desktop::PlaylistEntry>>> ListEntries(const PlayerSession& session,
                                                                                      ListId list,
                                                                                      ListExportResult& result) {
  // Both the rows and the list's info are needed, the latter for the name; without either the list
  // counts as gone.
  const TrackModel* model = session.Model(list);
  const M3uFileInfo* info = session.Info(list);
  if (model == nullptr || info == nullptr) {
    result.status = ListExportStatus::kListGone;
    return std::nullopt;
  }
  std::vector<desktop::PlaylistEntry> entries;
  entries.reserve(model->Rows().size());
  for (const TrackRow& row : model->Rows()) {
    const auto native = row.path.ToNative();
    // One unresolvable row refuses the whole export, so no file comes out with tracks silently
    // left out.
    if (!native) {
      result.status = ListExportStatus::kUnresolvedPath;
      // Each earlier row added exactly one entry, so the size is this row's index from 0: when the
      // third row fails, two entries are held and `row` is 2.
      result.row = entries.size();
      return std::nullopt;
    }
    desktop::PlaylistEntry entry{*native, std::nullopt, std::nullopt};
    // An empty title or unknown duration stays nullopt, so the writer can tell it from a real
    // value.
    if (!row.title.empty()) entry.title = Utf8Of(row.title);
    if (row.durationMs) entry.duration = std::chrono::milliseconds(*row.durationMs);
    entries.push_back(std::move(entry));
  }
  return std::make_pair(Utf8Of(info->Name), std::move(entries));
}

// Sets the status from the writer's result, which must therefore be in `result.write` before this
// is called. The writer's details stay there for the caller.
ListExportResult Concluded(ListExportResult result) {
  result.status = result.write.Written() ? ListExportStatus::kWritten : ListExportStatus::kWriteFailed;
  return result;
}

}  // namespace

// The rows are resolved before the writer is called, so a missing list or an unresolved path
// leaves whatever is at `out` untouched.
ListExportResult ExportListToM3u8(const PlayerSession& session, ListId list, const std::filesystem::path& out) {
  ListExportResult result;
  const auto named = ListEntries(session, list, result);
  if (!named) return result;
  result.write = desktop::WriteDesktopM3u8(out, named->first, named->second);
  return Concluded(result);
}

ListExportResult RenderListAsM3u8(const PlayerSession& session, ListId list, std::string& content) {
  ListExportResult result;
  // Cleared before the rows are looked at, so after an early refusal the caller holds no text from
  // a previous call.
  content.clear();
  const auto named = ListEntries(session, list, result);
  if (!named) return result;
  result.write = desktop::RenderDesktopM3u8(named->first, named->second, content);
  return Concluded(result);
}

}  // namespace decklist::core::send
