// The commands on the active list's rows: move, delete, add, save, open,
// and the two dialogs that work on the selected track.
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>

#include "gui/common/DialogPlacement.h"
#include "gui/common/ShellOpen.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/main/Unit_Main.h"
#include "gui/tracklist/FileDragListView.h"

namespace decklist {
namespace {

// Swaps the selected row with its neighbour `step` rows away (-1 up, +1
// down): whole rows, numbers included; the moved track stays selected.
// Without a selected row, or at the edge, only focuses the list.
void MoveSelectedRow(TFileDragListView& list, int step) {
  TrackModel* model = list.Model();
  const int from = list.SelectedRow();
  const int to = from + step;
  if (model != nullptr && from >= 0 && to >= 0 && to < model->RowCount()) {
    model->SwapRows(from, to);
    list.SelectRow(to);
  }
  list.setFocus();
}

// Removes the selected row, if any; the row that then has the focus becomes
// the selected one.
void DeleteSelectedRow(TFileDragListView& list) {
  TrackModel* model = list.Model();
  const int row = list.SelectedRow();
  if (model != nullptr && row >= 0) {
    model->RemoveRowAt(row);
    const QModelIndex focused = list.currentIndex();
    if (focused.isValid()) list.SelectRow(focused.row());
  }
  list.setFocus();
}

}  // namespace

template <typename Command>
void Tfrm_Main::OnSelectedRow(Command command) {
  TFileDragListView* list = ActiveList();
  if (list == nullptr) return;
  const int row = list->SelectedRow();
  if (row < 0 || list->Model() == nullptr) {
    list->setFocus();
    return;
  }
  command(*list, row);
}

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
  if (list == nullptr) return;
  const int answer = gui::ExecCentred(*addMusicDialog_, *this);
  // Enter in the name box accepts the dialog with its completer still open.
  for (QCompleter* completer : addMusicDialog_->findChildren<QCompleter*>())
    if (completer->popup() != nullptr) completer->popup()->hide();
  if (answer != QDialog::Accepted) return;
  list->AddComputerFiles(addMusicDialog_->selectedFiles(), send::AddOrigin::kFileDialog);
}

void Tfrm_Main::BitBtn6Click() {
  OnSelectedRow([this](TFileDragListView& list, int) { emit trackInfoRequested(list.List(), list.selectionModel()); });
}

void Tfrm_Main::BitBtn7Click() {
  OnSelectedRow([this](TFileDragListView& list, int row) { emit lyricsRequested(list.List(), row); });
}

void Tfrm_Main::ListViewDblClick() {
  // Failures are silent.
  OnSelectedRow([](TFileDragListView& list, int row) { shell::OpenWithShell(list.Model()->Row(row).path); });
}

void Tfrm_Main::ListViewKeyUp(int key) {
  if (key == Qt::Key_Delete)
    BitBtn4Click();
  else if (key == Qt::Key_Insert)
    BitBtn2Click();
}

}  // namespace decklist
