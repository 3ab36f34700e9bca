// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/ListOutput.h"

#include <QJsonArray>
#include <QJsonObject>
#include <optional>
#include <string>

#include "app/deckctl/OutputText.h"
#include "infra/device/UDisks2.h"
#include "platform/DriveTable.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

using decklist::core::ListId;
using decklist::core::PlayerSession;
using decklist::core::TrackRow;

// Prints the player's lists and the rows of one list, either as tab-separated text or as one JSON
// object. The text form writes each line as it goes, while the JSON form collects arrays and
// writes them once at the end. Text from the player passes through Utf8Of and Field for the text
// form and through JsonText for JSON. The callers must give a list the session holds, since its
// model and info are dereferenced unchecked.
std::string NumberField(const std::optional<int32_t>& value) { return value ? std::to_string(*value) : std::string(); }

// A missing number becomes JSON null, so the key is still there; the text form leaves the column
// empty instead.
QJsonValue NumberJson(const std::optional<int32_t>& value) { return value ? QJsonValue(*value) : QJsonValue(); }

QJsonObject RowJson(const TrackRow& row) {
  return QJsonObject{
      {"number", row.number},
      {"title", JsonText(row.title)},
      {"artist", JsonText(row.artist)},
      {"album", JsonText(row.album)},
      {"durationMs", NumberJson(row.durationMs)},
      {"bitRateKbps", NumberJson(row.bitRateKbps)},
      {"path", JsonText(row.path.Bytes())},
      {"missing", row.missing},
  };
}

// The player as UDisks2 names it; null where UDisks2 does not know it.
QJsonValue PlayerJson(const std::string& drive) {
  // Only a two-character drive such as "T:" is looked up, which also keeps drive[0] from being
  // read on an empty string.
  const auto root = drive.size() == 2 ? platform::DriveTable::Instance().RootOf(drive[0]) : std::nullopt;
  if (!root) return QJsonValue();
  const auto identity = decklist::infra::udisks::UDisks2::IdentityOf(root->string());
  if (!identity) return QJsonValue();
  return QJsonObject{{"vendor", QString::fromStdString(identity->vendor)},
                     {"model", QString::fromStdString(identity->model)},
                     {"label", QString::fromStdString(identity->label)}};
}

}  // namespace

// The seven columns keep their places even when a number is absent, because its tab is still
// written: a row without a duration has two tabs in a row after the album.
void PrintRowLine(std::ostream& out, const TrackRow& row) {
  out << row.number << '\t' << Field(Utf8Of(row.title)) << '\t' << Field(Utf8Of(row.artist)) << '\t'
      << Field(Utf8Of(row.album)) << '\t' << NumberField(row.durationMs) << '\t' << NumberField(row.bitRateKbps) << '\t'
      << Field(Utf8Of(row.path.Bytes())) << '\n';
}

// Lists go to `out` in index order. Files in NamelessListFiles() become warnings in the text form,
// so `out` holds nothing but list lines, and an array of their own in JSON.
void PrintLists(std::ostream& out, std::ostream& warnings, const PlayerSession& session, bool json) {
  QJsonArray lists;
  for (int index = 0; index < session.ListCount(); ++index) {
    const ListId id = session.IdAt(index);
    // The reference avoids copying the info; JSON also reports whether the list was refused or
    // failed to read, which the text line does not show.
    const decklist::core::M3uFileInfo& info = *session.Info(id);
    const int rows = session.Model(id)->RowCount();
    if (json)
      lists.append(
          QJsonObject{{"name", JsonText(info.Name)}, {"rows", rows}, {"unreadable", info.ReadFailed || info.Refused}});
    else
      out << Field(Utf8Of(info.Name)) << '\t' << rows << '\n';
  }
  const std::string& drive = session.PlayerDrive();
  // The empty check must come first, as drive[0] is the letter looked up.
  const auto root = drive.empty() ? std::nullopt : platform::DriveTable::Instance().RootOf(drive[0]);
  QJsonArray nameless;
  for (const std::string& path : session.NamelessListFiles()) {
    // With no known root an empty path is passed, so the file is still reported.
    const std::string shown = PlayerPathOf(drive, root.value_or(std::filesystem::path()), path);
    if (json)
      nameless.append(QString::fromStdString(shown));
    else
      warnings << "deckctl: " << shown << ": a list whose name the player's code page cannot hold, not shown; "
               << "what it names counts as listed\n";
  }
  // Written after both loops, because the object holds the finished arrays; with no lists they are
  // empty arrays, not missing keys.
  if (json)
    WriteJson(out, QJsonObject{{"drive", QString::fromStdString(drive)},
                               {"player", PlayerJson(drive)},
                               {"lists", lists},
                               {"namelessLists", nameless}});
}

void PrintRows(std::ostream& out, const PlayerSession& session, ListId id, bool json) {
  const decklist::core::TrackModel& model = *session.Model(id);
  // The text form has no heading, so an empty list prints nothing, while JSON still names the
  // drive and the list.
  if (!json) {
    for (const TrackRow& row : model.Rows()) PrintRowLine(out, row);
    return;
  }
  QJsonArray rows;
  for (const TrackRow& row : model.Rows()) rows.append(RowJson(row));
  WriteJson(out, QJsonObject{{"drive", QString::fromStdString(session.PlayerDrive())},
                             {"list", JsonText(session.Info(id)->Name)},
                             {"rows", rows}});
}

}  // namespace decklist::app::deckctl
