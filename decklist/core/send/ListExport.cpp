#include "core/send/ListExport.h"

#include <chrono>
#include <vector>

#include "core/text/QtAnsi.h"
#include "platform/DriveTable.h"

namespace decklist::send {
namespace {

// The list's GBK text in UTF-8 as the list shows it (a byte that is not GBK as "?").
std::string Utf8Of(std::string_view ansi) { return FromAnsi(ansi).toStdString(); }

}  // namespace

ListExportResult ExportListToM3u8(const PlayerSession& session, ListId list, const std::filesystem::path& out) {
  ListExportResult result;
  const TrackModel* model = session.Model(list);
  const M3uFileInfo* info = session.Info(list);
  if (model == nullptr || info == nullptr) {
    result.status = ListExportStatus::kListGone;
    return result;
  }
  std::vector<desktop::PlaylistEntry> entries;
  entries.reserve(model->Rows().size());
  for (const TrackRow& row : model->Rows()) {
    const auto native = platform::ResolveAnsiPath(row.path);
    if (!native) {
      result.status = ListExportStatus::kUnresolvedPath;
      result.row = entries.size();
      return result;
    }
    desktop::PlaylistEntry entry{*native, std::nullopt, std::nullopt};
    if (!row.title.empty()) entry.title = Utf8Of(row.title);
    if (row.durationMs) entry.duration = std::chrono::milliseconds(*row.durationMs);
    entries.push_back(std::move(entry));
  }
  result.write = desktop::WriteDesktopM3u8(out, Utf8Of(info->Name), entries);
  result.status = result.write.Written() ? ListExportStatus::kWritten : ListExportStatus::kWriteFailed;
  return result;
}

}  // namespace decklist::send
