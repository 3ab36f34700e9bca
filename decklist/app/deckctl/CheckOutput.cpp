#include "app/deckctl/CheckOutput.h"

#include <QJsonArray>
#include <QJsonObject>

#include "app/deckctl/OutputText.h"

namespace deckctl {
namespace {

namespace check = decklist::check;

// The number `show` gives the row at `index` of the list at `listIndex`.
int RowNumber(const decklist::PlayerSession& session, std::size_t listIndex, std::size_t index) {
  const decklist::TrackModel* model = session.Model(session.IdAt(static_cast<int>(listIndex)));
  if (model == nullptr || index >= model->Rows().size()) return static_cast<int>(index) + 1;
  return model->Rows()[index].number;
}

qint64 JsonBytes(std::uint64_t bytes) { return static_cast<qint64>(bytes); }

void PrintCheckJson(std::ostream& out, const decklist::PlayerSession& session, const std::filesystem::path& root,
                    const check::CheckResult& result) {
  QJsonArray lists;
  for (std::size_t i = 0; i < result.lists.size(); ++i) {
    QJsonArray missing;
    for (const check::MissingRow& row : result.lists[i].missing)
      missing.append(QJsonObject{{"number", RowNumber(session, i, row.index)}, {"path", JsonText(row.path)}});
    lists.append(QJsonObject{{"name", JsonText(result.lists[i].name)}, {"missing", missing}});
  }
  QJsonArray unlisted;
  for (const check::UnlistedFile& file : result.unlisted)
    unlisted.append(QJsonObject{{"path", QString::fromStdString(PlayerPathOf(session.PlayerDrive(), root, file.path))},
                                {"bytes", JsonBytes(file.size)}});
  const check::DriveCapacity& capacity = result.capacity;
  WriteJson(out, QJsonObject{
                     {"drive", QString::fromStdString(session.PlayerDrive())},
                     {"capacity", QJsonObject{{"totalBytes", JsonBytes(capacity.totalBytes)},
                                              {"freeBytes", JsonBytes(capacity.freeBytes)},
                                              {"musicBytes", JsonBytes(capacity.musicBytes)}}},
                     {"lists", lists},
                     {"unlisted", unlisted},
                     {"problems", check::HasProblems(result)},
                 });
}

}  // namespace

std::string CheckVerdict(const check::CheckResult& result) {
  std::size_t missing = 0;
  for (const check::ListCheck& list : result.lists) missing += list.missing.size();
  if (missing == 0 && result.unlisted.empty()) return "nothing wrong";
  return Counted(missing, "missing row", "missing rows") + ", " +
         Counted(result.unlisted.size(), "music file in no list", "music files in no list");
}

void PrintCheck(std::ostream& out, const decklist::PlayerSession& session, const std::filesystem::path& root,
                const check::CheckResult& result, bool json) {
  if (json) {
    PrintCheckJson(out, session, root, result);
    return;
  }
  const check::DriveCapacity& capacity = result.capacity;
  out << "capacity: total " << capacity.totalBytes << " bytes, free " << capacity.freeBytes << " bytes, music "
      << capacity.musicBytes << " bytes\n";
  for (std::size_t i = 0; i < result.lists.size(); ++i)
    for (const check::MissingRow& row : result.lists[i].missing)
      out << "missing: " << Field(Utf8Of(result.lists[i].name)) << ": row " << RowNumber(session, i, row.index) << ": "
          << Field(Utf8Of(row.path)) << '\n';
  for (const check::UnlistedFile& file : result.unlisted)
    out << "unlisted: " << Field(PlayerPathOf(session.PlayerDrive(), root, file.path)) << " (" << file.size
        << " bytes)\n";
  out << CheckVerdict(result) << '\n';
}

}  // namespace deckctl
