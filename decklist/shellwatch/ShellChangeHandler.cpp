/*
 * Carries file changes on the player's drive into the track lists. ApplyReports indexes the rows
 * by path once, and RenameRows and DeleteRows then keep that index and the widgets in step, so
 * that later reports of a batch see the effect of earlier ones. The tabs they touch are collected
 * and saved after the last report. AddToList serves the later step, when the user has picked a
 * list for an offered file.
 */
#include "ShellChangeHandler.h"

#include <QTreeWidget>

#include "IsMusicFile.h"
#include "TrackRow.h"

namespace decklist {

using namespace shellnotify;

std::optional<ShellChangeHandler::TrackRowRef> ShellChangeHandler::FindTrackRow(const std::string& pathAnsi) const {
  for (int tab = 0; tab < tabs_.TabCount(); ++tab) {
    QTreeWidget* list = tabs_.TrackList(tab);
    if (list == nullptr) continue;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = list->topLevelItem(i);
      if (RowText(*row, kColPath) == pathAnsi) return TrackRowRef{tab, row};
    }
  }
  return std::nullopt;
}

// A burst of reports (a folder of tracks renamed at once) would otherwise
// walk every row of every list once per report.
ShellChangeHandler::RowsByPath ShellChangeHandler::IndexRows() const {
  RowsByPath rows;
  for (int tab = 0; tab < tabs_.TabCount(); ++tab) {
    QTreeWidget* list = tabs_.TrackList(tab);
    if (list == nullptr) continue;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = list->topLevelItem(i);
      rows[RowText(*row, kColPath)].push_back({tab, row});
    }
  }
  return rows;
}

ShellChangeHandler::Outcome ShellChangeHandler::ApplyReports(const std::vector<ShellReport>& reports) {
  Outcome outcome;
  const std::string drive = tabs_.PlayerDrive();
  RowsByPath rows = IndexRows();
  // A set, so a tab hit by several reports is saved once.
  std::set<int> changed;
  for (const ShellReport& report : reports) {
    if (report.event == kShcneEventsLost) {
      outcome.changesLost = true;
      continue;
    }
    // The first two bytes must equal the drive exactly, so with drive "H:" a report for "h:\a.mp3"
    // is skipped.
    if (drive.empty() || report.path.compare(0, 2, drive) != 0) continue;
    switch (report.event) {
      case kShcneRenameItem:
        RenameRows(rows, report.path, report.newPath, changed);
        break;
      case kShcneDelete:
        DeleteRows(rows, report.path, changed);
        break;
      case kShcneCreate:
        // A later new file replaces an earlier one, so a batch offers at most one path.
        if (IsMusicFile(report.path) && !rows.contains(report.path)) outcome.offer = report.path;
        break;
      default:
        break;
    }
  }
  // A rename later in the same batch may have given a row the path on offer.
  if (outcome.offer && rows.contains(*outcome.offer)) outcome.offer.reset();

  for (int tab : changed) tabs_.SaveList(tab);
  return outcome;
}

void ShellChangeHandler::RenameRows(RowsByPath& rows, const std::string& oldPath, const std::string& newPath,
                                    std::set<int>& changed) {
  if (newPath.empty() || newPath == oldPath) return;
  const auto found = rows.find(oldPath);
  if (found == rows.end()) return;
  // Moved out before the erase, which destroys the entry. The insertion under the new path below
  // could also invalidate the iterator.
  std::vector<TrackRowRef> moved = std::move(found->second);
  rows.erase(found);
  for (const TrackRowRef& ref : moved) {
    SetRowText(*ref.row, kColPath, newPath);
    changed.insert(ref.tab);
  }
  // Appended, because rows that already held the new path must stay in the index.
  auto& target = rows[newPath];
  target.insert(target.end(), moved.begin(), moved.end());
}

void ShellChangeHandler::DeleteRows(RowsByPath& rows, const std::string& path, std::set<int>& changed) {
  const auto found = rows.find(path);
  if (found == rows.end()) return;
  for (const TrackRowRef& ref : found->second) {
    QTreeWidget* list = tabs_.TrackList(ref.tab);
    // The position is looked up now, since earlier removals shift it. Taking the item out passes
    // ownership to the caller, hence the delete.
    delete list->takeTopLevelItem(list->indexOfTopLevelItem(ref.row));
    changed.insert(ref.tab);
  }
  // The row pointers in this entry are dangling now, so it must leave the index.
  rows.erase(found);
}

std::vector<std::string> ShellChangeHandler::TabCaptions() const {
  std::vector<std::string> captions;
  for (int tab = 0; tab < tabs_.TabCount(); ++tab) captions.push_back(tabs_.TabCaption(tab));
  return captions;
}

void ShellChangeHandler::AddToList(int tab, const std::string& caption, const std::string& pathAnsi) {
  const auto isPicked = [&](int i) { return i >= 0 && i < tabs_.TabCount() && tabs_.TabCaption(i) == caption; };
  int target = tab;
  // Starts with the picked tab and then tries the tabs from 0. If tab 2 was picked and tab 0 is
  // gone since, the caption is found at 1. The last candidate is checked only after the loop.
  for (int i = 0; !isPicked(target) && i < tabs_.TabCount(); ++i) target = i;
  if (!isPicked(target)) return;
  tabs_.AddFile(target, pathAnsi);
  tabs_.SaveList(target);
}

}  // namespace decklist
