// Files named on the command line, or handed over by a second start: desktop
// playlists become new lists, music joins the active list, as a drop would
// do. One batch runs at a time: the next waits while a window waits for the
// user (a batch's progress, its summary, a question).
#include <QApplication>
#include <QTimer>

#include "gui/common/ShellCopyPrompts.h"
#include "gui/main/Unit_Main.h"
#include "gui/send/SendCommands.h"
#include "gui/tracklist/FileDragListView.h"

namespace decklist {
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
  const QString first = pendingFiles_.takeFirst();
  if (gui::IsDesktopPlaylist(first.toStdString())) {
    gui::ImportPlaylist(this, session_, first.toStdString(), *copyPrompts_, listNameDialog_);
  } else {
    // The music up to the next playlist goes into the list as one batch.
    QStringList music{first};
    while (!pendingFiles_.isEmpty() && !gui::IsDesktopPlaylist(pendingFiles_.front().toStdString()))
      music << pendingFiles_.takeFirst();
    AddComputerFiles(*list, music);
  }
  QTimer::singleShot(0, this, [this] { OpenNextFiles(); });
}

}  // namespace decklist
