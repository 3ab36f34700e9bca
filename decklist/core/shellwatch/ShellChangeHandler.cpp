// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shellwatch/ShellChangeHandler.h"

#include <algorithm>
#include <filesystem>

#include "core/send/AddJob.h"
#include "core/text/AnsiPath.h"
#include "core/tracks/IsMusicFile.h"
#include "platform/DriveTable.h"
#include "platform/TemporaryFile.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

namespace sn = shellnotify;

namespace {

// Keeps each id once, in order of first change, so a list touched by several reports is still
// saved a single time.
void NoteChanged(ListId id, std::vector<ListId>& changed) {
  if (std::find(changed.begin(), changed.end(), id) == changed.end()) changed.push_back(id);
}

// A path on the drive `drive` ("T:") as the user knows it, in UTF-8, with
// its letter and backslashes; the native path where it lies off the drive.
std::string ShownOnDrive(const std::string& drive, const std::string& nativePath) {
  // `drive` must not be empty; ApplyReports has already skipped every path report when the player
  // has no drive.
  const auto root = platform::DriveTable::Instance().RootOf(drive.front());
  if (!root) return nativePath;
  // With the root at /mnt/player, "/mnt/player/Music/a.ogg" becomes "Music/a.ogg" and is shown as
  // "T:\Music\a.ogg". A path outside the root starts with ".." and is returned unchanged. The
  // comparison is purely textual and does not touch the disk.
  const std::filesystem::path below = std::filesystem::path(nativePath).lexically_relative(root->lexically_normal());
  if (below.empty() || *below.begin() == "..") return nativePath;
  std::string shown = drive;
  for (const std::filesystem::path& step : below) shown += '\\' + step.string();
  return shown;
}

}  // namespace

std::optional<ShellChangeHandler::TrackRowRef> ShellChangeHandler::FindTrackRow(const AnsiPath& path) const {
  for (int index = 0; index < session_.ListCount(); ++index) {
    const ListId id = session_.IdAt(index);
    const std::vector<int> rows = session_.Model(id)->RowsWithPath(path);
    if (!rows.empty()) return TrackRowRef{id, rows.front()};
  }
  return std::nullopt;
}

bool ShellChangeHandler::Listed(const AnsiPath& path) const { return FindTrackRow(path).has_value(); }

ShellChangeHandler::Outcome ShellChangeHandler::ApplyReports(const std::vector<sn::ShellReport>& reports) {
  Outcome outcome;
  const std::string drive = session_.PlayerDrive();
  std::vector<ListId> changed;
  for (const sn::ShellReport& report : reports) {
    // Tested before the drive filter, so a loss is noted whatever path the report carries and even
    // when the player has no drive.
    if (report.event == sn::kShcneEventsLost) {
      outcome.changesLost = true;
      continue;
    }
    if (drive.empty() || report.path.compare(0, 2, drive) != 0) continue;
    // The watch reports GBK paths on the drive; from here on they are paths.
    const AnsiPath path(report.path);
    switch (report.event) {
      case sn::kShcneRenameItem:
        // The old name is gone from the player whether or not the lists can follow the new one, so
        // it is recorded before that is decided.
        outcome.deleted.push_back(path);
        if (report.newPath.empty()) {
          // The rows stay as they are: removing them would lose the tracks.
          if (!report.newNativePath.empty() && Listed(path))
            outcome.unfollowed.push_back({path, ShownOnDrive(drive, report.newNativePath)});
          break;
        }
        outcome.created.push_back(AnsiPath(report.newPath));
        RenameRows(path, outcome.created.back(), changed);
        break;
      case sn::kShcneDelete:
        outcome.deleted.push_back(path);
        DeleteRows(path, changed);
        break;
      case sn::kShcneCreate:
        // Every creation is recorded, music or not; only the offer is selective. There is one
        // offer per batch, and a later file that qualifies replaces an earlier one.
        outcome.created.push_back(path);
        // A conversion's temporary (".~cv….mp3") takes its own name soon.
        if (IsMusicFile(path) && !platform::IsTemporaryFileName(path.FileName()) &&
            !Listed(path))
          outcome.offer = path;
        break;
      default:
        break;
    }
  }
  // A rename later in the same batch may have given a row the path on offer.
  if (outcome.offer && Listed(*outcome.offer)) outcome.offer.reset();

  // Saving waits until all reports are applied: a rename from a to b followed by a deletion of b
  // writes the list once, in its final state. The observer runs after this, so it finds the files
  // up to date.
  for (ListId id : changed) session_.SaveList(id);
  if (observer_) observer_(outcome);
  return outcome;
}

bool ShellChangeHandler::RenameRows(const AnsiPath& oldPath, const AnsiPath& newPath,
                                    std::vector<ListId>& changed) {
  // Without this check a rename to the same path would mark the lists as changed and have them
  // written for nothing.
  if (newPath == oldPath) return false;
  bool any = false;
  for (int index = 0; index < session_.ListCount(); ++index) {
    const ListId id = session_.IdAt(index);
    TrackModel* model = session_.Model(id);
    const std::vector<int> rows = model->RowsWithPath(oldPath);
    if (rows.empty()) continue;
    for (int row : rows) model->SetPath(row, newPath);
    NoteChanged(id, changed);
    any = true;
  }
  return any;
}

bool ShellChangeHandler::DeleteRows(const AnsiPath& path, std::vector<ListId>& changed) {
  bool any = false;
  for (int index = 0; index < session_.ListCount(); ++index) {
    const ListId id = session_.IdAt(index);
    TrackModel* model = session_.Model(id);
    std::vector<int> rows = model->RowsWithPath(path);
    if (rows.empty()) continue;
    // All rows go in one call because their numbers were taken together: removing row 2 on its own
    // would turn row 5 into row 4.
    model->RemoveRowsAt(std::move(rows));
    NoteChanged(id, changed);
    any = true;
  }
  return any;
}

std::vector<std::string> ShellChangeHandler::ListNames() const {
  std::vector<std::string> names;
  for (int index = 0; index < session_.ListCount(); ++index) names.push_back(session_.Info(session_.IdAt(index))->Name);
  return names;
}

// The offered index is tried first, which settles the choice between lists of the same name;
// otherwise the first list in tab order with that name is taken. If the pick was "C" at index 2
// and the first of three lists has since gone, index 2 is out of range, the search passes "B" at 0
// and stops at 1.
AddFileResult ShellChangeHandler::AddToList(int index, const std::string& name, const AnsiPath& path,
                                            CopyPrompts& prompts) {
  const auto isPicked = [&](int i) {
    return i >= 0 && i < session_.ListCount() && session_.Info(session_.IdAt(i))->Name == name;
  };
  int target = index;
  for (int i = 0; !isPicked(target) && i < session_.ListCount(); ++i) target = i;
  // The loop can also end because the lists ran out, with `target` on a list of another name, so
  // the match is tested once more before anything is added.
  if (!isPicked(target)) {
    AddFileResult gone;
    gone.status = AddFileStatus::kListGone;
    return gone;
  }
  // From here the list is addressed by its id, so the adding and the saving concern the same list
  // even if tab positions shift in between.
  const ListId id = session_.IdAt(target);
  send::CopyAddPrompts asked(prompts);
  const std::unique_ptr<send::AddJob> job =
      session_.AddFiles(id, {path}, asked, send::AddOrigin::kSingleFiles);
  session_.SaveList(id);
  const std::vector<AddFileResult>& each = job->Result().each;
  // A job that recorded no result for the file yields a default AddFileResult, since front() on an
  // empty vector is undefined.
  return each.empty() ? AddFileResult{} : each.front();
}

}  // namespace decklist::core
