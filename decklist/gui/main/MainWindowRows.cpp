// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on the active list's rows: move, delete, add, save, open,
// and the two dialogs that work on the selected track.
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <algorithm>

#include "gui/common/DialogPlacement.h"
#include "gui/common/ShellOpen.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/main/Unit_Main.h"
#include "gui/tracklist/FileDragListView.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Moves the selected rows one place (-1 up, +1 down) as the session's
// edit: one row swaps with its neighbour, numbers included; a block moves
// as one. On a filtered list the rows pass the next row shown. The moved
// rows stay selected. Without a selected row, or at the edge, only focuses
// the list.
void MoveSelectedRows(PlayerSession& session, TFileDragListView& list, int step) {
  const std::vector<int> rows = list.SelectedRows();
  std::vector<int> moved;
  if (list.Model() != nullptr && !rows.empty()) {
    if (!list.Filtering()) {
      moved = session.Edits().MoveBy(list.List(), rows, step);
    } else {
      const std::vector<int> shown = list.ShownRows();
      const auto first = std::lower_bound(shown.begin(), shown.end(), rows.front());
      const auto last = std::upper_bound(shown.begin(), shown.end(), rows.back());
      if (step < 0 && first != shown.begin())
        moved = session.Edits().MoveBefore(list.List(), rows, *std::prev(first));
      else if (step > 0 && last != shown.end())
        moved = session.Edits().MoveBefore(list.List(), rows, *last + 1);
    }
  }
  if (!moved.empty()) list.SelectRows(moved);
  list.setFocus();
}

// Removes the selected rows, if any, as the session's edit; the row that
// then stands where the first of them stood (else the last row) becomes the
// selected one, as the focus moves on after one removed row.
void DeleteSelectedRows(PlayerSession& session, TFileDragListView& list) {
  const std::vector<int> rows = list.SelectedRows();
  if (list.Model() != nullptr && !rows.empty()) {
    session.Edits().Remove(list.List(), rows);
    if (list.Model()->RowCount() > 0) list.SelectRow(std::min(rows.front(), list.Model()->RowCount() - 1));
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
  if (TFileDragListView* list = ActiveList()) MoveSelectedRows(session_, *list, -1);
}

void Tfrm_Main::BitBtn3Click() {
  if (TFileDragListView* list = ActiveList()) MoveSelectedRows(session_, *list, +1);
}

void Tfrm_Main::BitBtn4Click() {
  if (TFileDragListView* list = ActiveList()) DeleteSelectedRows(session_, *list);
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
  // Several rows get their lyrics in one batch; one row, the lyrics dialog.
  TFileDragListView* active = ActiveList();
  if (active != nullptr && active->SelectedRows().size() > 1) return FetchLyricsFor(*active, active->SelectedRows());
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

}  // namespace decklist::gui
