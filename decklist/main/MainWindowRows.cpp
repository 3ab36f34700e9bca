// The commands on the active list's rows: move, delete, add, save, open,
// and the two dialogs that work on the selected track.
#include <QFileDialog>
#include <QStringList>

#include "FileDragListView.h"
#include "RowCommands.h"
#include "ShellOpen.h"
#include "TrackRow.h"
#include "Unit_Main.h"

namespace decklist {
namespace {

// Runs a dialog hook on the list's selected row, or only focuses the list.
void OnSelectedRow(TFileDragListView* list, const std::function<void(QTreeWidget*)>& hook) {
  if (list == nullptr) return;
  if (list->SelectedRow() == nullptr || !hook) {
    list->setFocus();
    return;
  }
  hook(list);
}

}  // namespace

void Tfrm_Main::BitBtn1Click() {
  if (TFileDragListView* list = ActiveList()) MoveSelectedRow(*list, -1);
}

void Tfrm_Main::BitBtn3Click() {
  if (TFileDragListView* list = ActiveList()) MoveSelectedRow(*list, +1);
}

void Tfrm_Main::BitBtn4Click() {
  if (TFileDragListView* list = ActiveList()) DeleteSelectedRow(*list);
}

void Tfrm_Main::BitBtn5Click() { SaveActiveList(); }

void Tfrm_Main::BitBtn2Click() {
  TFileDragListView* list = ActiveList();
  if (list == nullptr || OpenDialog1->exec() != QDialog::Accepted) return;
  // WAV files may be chosen; AddFile refuses them. Nothing is saved here.
  for (const QString& file : OpenDialog1->selectedFiles()) {
    if (const auto path = LocalFileAnsiPath(file)) list->AddFile(*path);
  }
}

void Tfrm_Main::BitBtn6Click() { OnSelectedRow(ActiveList(), showTrackInfo); }

void Tfrm_Main::BitBtn7Click() { OnSelectedRow(ActiveList(), showLyrics); }

void Tfrm_Main::ListViewDblClick() {
  TFileDragListView* list = ActiveList();
  if (list == nullptr) return;
  if (QTreeWidgetItem* row = list->SelectedRow()) shell::OpenWithShell(RowText(*row, kColPath));  // failures are silent
}

void Tfrm_Main::ListViewKeyUp(int key) {
  if (key == Qt::Key_Delete) BitBtn4Click();
  else if (key == Qt::Key_Insert) BitBtn2Click();
}

}  // namespace decklist
