// SPDX-License-Identifier: GPL-3.0-or-later
// Files named on the command line, or handed over by a second start: desktop
// playlists become new lists, music joins the list shown when the files were
// given, as a drop there would do. One batch runs at a time: the next waits while a window waits for the
// user (a batch's progress, its summary, a question).
#include <QApplication>
#include <QTimer>

#include "core/import/PlaylistFormat.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/main/Unit_Main.h"
#include "gui/tracklist/FileDragListView.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

constexpr int kBusyRetryMs = 300;

}  // namespace

void Tfrm_Main::OpenFiles(const QStringList& files) {
  const bool idle = pendingFiles_.isEmpty();
  const TFileDragListView* shown = ActiveList();
  const std::optional<ListId> list = shown ? std::optional<ListId>(shown->List()) : std::nullopt;
  for (const QString& file : files) pendingFiles_.append({file, list});
  if (idle) OpenNextFiles();
}

void Tfrm_Main::OpenNextFiles() {
  if (pendingFiles_.isEmpty()) return;
  if (QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(kBusyRetryMs, this, [this] { OpenNextFiles(); });
    return;
  }
  // The list shown when the files were given, while it is there; else the one shown now.
  const std::optional<ListId> wanted = pendingFiles_.front().list;
  const int wantedTab = wanted ? TabOf(*wanted) : -1;
  TFileDragListView* list = wantedTab >= 0 ? ListOf(wantedTab) : ActiveList();
  if (list == nullptr) {
    // No player: nothing can take the files.
    pendingFiles_.clear();
    ShowNoPlayerNotice();
    return;
  }
  // A playlist goes on its own, as a dropped one; the music up to the next
  // playlist, given while the same list was shown, goes into it as one batch.
  const auto isPlaylist = [](const QString& file) { return desktop::IsDesktopPlaylist(file.toStdString()); };
  QStringList batch{pendingFiles_.takeFirst().file};
  if (!isPlaylist(batch.front()))
    while (!pendingFiles_.isEmpty() && !isPlaylist(pendingFiles_.front().file) && pendingFiles_.front().list == wanted)
      batch << pendingFiles_.takeFirst().file;
  list->AddComputerFiles(batch, send::AddOrigin::kDrop);
  QTimer::singleShot(0, this, [this] { OpenNextFiles(); });
}

}  // namespace decklist::gui
