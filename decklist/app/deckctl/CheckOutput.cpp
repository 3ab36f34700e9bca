// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deckctl/CheckOutput.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "app/deckctl/OutputText.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

namespace check = decklist::core::check;

// The lists are read from their files: a row's number is its place.
int RowNumber(const check::MissingRow& row) { return static_cast<int>(row.index) + 1; }

// Qt's JSON values hold integers as signed 64-bit numbers, so the unsigned size is converted
// explicitly; a size of 2^63 or more would come out negative.
qint64 JsonBytes(std::uint64_t bytes) { return static_cast<qint64>(bytes); }

// Leaves out lists that have a namelessFile, even when they are unreadable too, so that the
// verdict counts such a list once, under NamelessLists.
std::size_t UnreadableLists(const check::CheckResult& result) {
  return static_cast<std::size_t>(std::count_if(result.lists.begin(), result.lists.end(), [](const check::ListCheck& list) {
    return list.namesUnknown && list.namelessFile.empty();
  }));
}

// Counts these lists whether or not their rows could be read; together with UnreadableLists it
// splits the lists in trouble into two groups that never overlap.
std::size_t NamelessLists(const check::CheckResult& result) {
  return static_cast<std::size_t>(std::count_if(result.lists.begin(), result.lists.end(),
                                                [](const check::ListCheck& list) { return !list.namelessFile.empty(); }));
}

// Builds the whole document in memory and writes it in one call at the end. Arrays with nothing in
// them are still included, so a reader finds the same keys after a clean check as after a bad one.
void PrintCheckJson(std::ostream& out, const std::string& drive, const std::filesystem::path& root,
                    const check::CheckResult& result) {
  QJsonArray lists;
  QJsonArray nameless;
  for (const check::ListCheck& list : result.lists) {
    // Such a list has no name to print, so its file's path identifies it, and the continue keeps
    // it out of "lists". Its "unreadable" flag is carried along, because UnreadableLists does not
    // count it.
    if (!list.namelessFile.empty()) {
      nameless.append(QJsonObject{{"path", QString::fromStdString(PlayerPathOf(drive, root, list.namelessFile))},
                                  {"unreadable", list.namesUnknown}});
      continue;
    }
    QJsonArray missing;
    for (const check::MissingRow& row : list.missing)
      missing.append(QJsonObject{{"number", RowNumber(row)}, {"path", JsonText(row.path.Bytes())}});
    lists.append(QJsonObject{{"name", JsonText(list.name)}, {"missing", missing}, {"unreadable", list.namesUnknown}});
  }
  QJsonArray unsearched;
  for (const std::filesystem::path& folder : result.unsearched)
    unsearched.append(QString::fromStdString(PlayerPathOf(drive, root, folder)));
  QJsonArray unlisted;
  for (const check::UnlistedFile& file : result.unlisted)
    unlisted.append(
        QJsonObject{{"path", QString::fromStdString(PlayerPathOf(drive, root, file.path))}, {"bytes", JsonBytes(file.size)}});
  const check::DriveCapacity& capacity = result.capacity;
  // QJsonObject keeps its keys sorted, so the order of the entries here has no effect on the
  // output.
  WriteJson(out, QJsonObject{
                     {"drive", QString::fromStdString(drive)},
                     {"capacity", QJsonObject{{"totalBytes", JsonBytes(capacity.totalBytes)},
                                              {"freeBytes", JsonBytes(capacity.freeBytes)},
                                              {"musicBytes", JsonBytes(capacity.musicBytes)}}},
                     {"lists", lists},
                     {"namelessLists", nameless},
                     {"unsearched", unsearched},
                     {"unlisted", unlisted},
                     {"unlistedJudged", result.UnlistedJudged()},
                     {"problems", check::HasProblems(result)},
                 });
}

}  // namespace

// HasProblems alone decides between "nothing wrong" and the counts. Missing rows and unlisted
// files are then named even at zero, while the two kinds of list trouble appear only above zero:
// no missing row, 3 unlisted files and 1 unreadable list give "0 missing rows, 3 music files in no
// list, 1 unreadable list".
std::string CheckVerdict(const check::CheckResult& result) {
  std::size_t missing = 0;
  for (const check::ListCheck& list : result.lists) missing += list.missing.size();
  if (!check::HasProblems(result)) return "nothing wrong";
  std::string verdict = Counted(missing, "missing row", "missing rows") + ", " +
                        Counted(result.unlisted.size(), "music file in no list", "music files in no list");
  if (const std::size_t unreadable = UnreadableLists(result); unreadable > 0)
    verdict += ", " + Counted(unreadable, "unreadable list", "unreadable lists");
  if (const std::size_t nameless = NamelessLists(result); nameless > 0)
    verdict += ", " + Counted(nameless, "list whose name the player cannot hold", "lists whose names the player cannot hold");
  return verdict;
}

void PrintCheck(std::ostream& out, const std::string& drive, const std::filesystem::path& root,
                const check::CheckResult& result, bool json) {
  // The JSON form carries no verdict sentence; its "problems" value answers the same question.
  if (json) {
    PrintCheckJson(out, drive, root, result);
    return;
  }
  const check::DriveCapacity& capacity = result.capacity;
  out << "capacity: total " << capacity.totalBytes << " bytes, free " << capacity.freeBytes << " bytes, music "
      << capacity.musicBytes << " bytes\n";
  // Rows are printed list by list, in the order the result holds them, so the missing rows of one
  // list stay together.
  for (const check::ListCheck& list : result.lists)
    for (const check::MissingRow& row : list.missing)
      out << "missing: " << Field(Utf8Of(list.name)) << ": row " << RowNumber(row) << ": " << Field(Utf8Of(row.path.Bytes()))
          << '\n';
  // A second pass over the lists, so that these lines follow all the missing rows. The
  // namelessFile test comes first: a list that is also unreadable gets one line ending in
  // "unreadable" instead of two, in step with how the verdict counts it.
  for (const check::ListCheck& list : result.lists) {
    if (!list.namelessFile.empty())
      out << "nameless list: " << PlayerPathOf(drive, root, list.namelessFile)
          << (list.namesUnknown ? ": the player's code page cannot hold its name; unreadable\n"
                                : ": the player's code page cannot hold its name\n");
    else if (list.namesUnknown)
      out << "unreadable: " << Field(Utf8Of(list.name)) << '\n';
  }
  for (const std::filesystem::path& folder : result.unsearched)
    out << "unsearched: " << PlayerPathOf(drive, root, folder) << '\n';
  for (const check::UnlistedFile& file : result.unlisted)
    out << "unlisted: " << PlayerPathOf(drive, root, file.path) << " (" << file.size << " bytes)\n";
  // RunCheck puts the same sentence into its error message, so both outputs agree on the counts.
  out << CheckVerdict(result) << '\n';
}

}  // namespace decklist::app::deckctl
