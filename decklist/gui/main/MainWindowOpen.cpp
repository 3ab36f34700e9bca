// SPDX-License-Identifier: GPL-3.0-or-later
// Files named on the command line, or handed over by a second start: desktop
// playlists become new lists, music joins the active list, as a drop would
// do. One batch runs at a time: the next waits while a window waits for the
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
  pendingFiles_ += files;
  if (idle) OpenNextFiles();
}

void Tfrm_Main::OpenNextFiles() {
  if (pendingFiles_.isEmpty()) return;
  if (QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(kBusyRetryMs, this, [this] { OpenNextFiles(); });
    return;
  }
  TFileDragListView* list = ActiveList();
  if (list == nullptr) {
    // No player: nothing can take the files.
    pendingFiles_.clear();
    ShowNoPlayerNotice();
    return;
  }
  // A playlist goes on its own, as a dropped one; the music up to the next
  // playlist goes into the list as one batch.
  QStringList batch{pendingFiles_.takeFirst()};
  const auto isPlaylist = [](const QString& file) { return desktop::IsDesktopPlaylist(file.toStdString()); };
  if (!isPlaylist(batch.front()))
    while (!pendingFiles_.isEmpty() && !isPlaylist(pendingFiles_.front())) batch << pendingFiles_.takeFirst();
  list->AddComputerFiles(batch, send::AddOrigin::kDrop);
  QTimer::singleShot(0, this, [this] { OpenNextFiles(); });
}

}  // namespace decklist::gui
