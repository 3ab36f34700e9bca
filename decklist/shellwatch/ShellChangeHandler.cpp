#include "ShellChangeHandler.h"

#include <QTreeWidget>

#include "IsMusicFile.h"
#include "ShellReport.h"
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

std::optional<std::string> ShellChangeHandler::Apply(long event, const std::string& oldPath,
                                                     const std::string& newPath) {
  const std::string drive = tabs_.PlayerDrive();
  if (drive.empty() || oldPath.compare(0, 2, drive) != 0) return std::nullopt;
  switch (event) {
    case kShcneRenameItem:
      RenameRows(oldPath, newPath);
      break;
    case kShcneDelete:
      DeleteRows(oldPath);
      break;
    case kShcneCreate:
      if (IsMusicFile(oldPath) && !FindTrackRow(oldPath)) return oldPath;
      break;
    default:
      break;
  }
  return std::nullopt;
}

// One pass over every row: the same rows as asking for the first match until
// none is left, without starting over after each change.
void ShellChangeHandler::RenameRows(const std::string& oldPath, const std::string& newPath) {
  if (newPath.empty() || newPath == oldPath) return;
  for (int tab = 0; tab < tabs_.TabCount(); ++tab) {
    QTreeWidget* list = tabs_.TrackList(tab);
    if (list == nullptr) continue;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = list->topLevelItem(i);
      if (RowText(*row, kColPath) != oldPath) continue;
      SetRowText(*row, kColPath, newPath);
      changedTabs_.insert(tab);
    }
  }
}

void ShellChangeHandler::DeleteRows(const std::string& path) {
  for (int tab = 0; tab < tabs_.TabCount(); ++tab) {
    QTreeWidget* list = tabs_.TrackList(tab);
    if (list == nullptr) continue;
    for (int i = list->topLevelItemCount() - 1; i >= 0; --i) {
      if (RowText(*list->topLevelItem(i), kColPath) != path) continue;
      delete list->takeTopLevelItem(i);
      changedTabs_.insert(tab);
    }
  }
}

void ShellChangeHandler::SaveChangedLists() {
  std::set<int> changed;
  changed.swap(changedTabs_);
  for (int tab : changed) {
    if (tab < tabs_.TabCount()) tabs_.SaveList(tab);
  }
}

std::vector<std::string> ShellChangeHandler::TabCaptions() const {
  std::vector<std::string> captions;
  for (int tab = 0; tab < tabs_.TabCount(); ++tab) captions.push_back(tabs_.TabCaption(tab));
  return captions;
}

void ShellChangeHandler::AddToList(int tab, const std::string& pathAnsi) {
  if (tab < 0 || tab >= tabs_.TabCount()) return;
  tabs_.AddFile(tab, pathAnsi);
  tabs_.SaveList(tab);
}

}  // namespace decklist
