// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "未加入列表的音乐": the music files on the player (Music and its
// sub-folders) that no playlist names, with their sizes and tags, as the
// player's live view has them: a file that a list takes meanwhile leaves
// the table at once, and every new check refills it. The selected files can
// be added to a list or deleted from the player (each looked at again when
// it is deleted); either asks for a new check, and so does every showing of
// the window.
#include <QDialog>
#include <vector>

#include "core/check/PlayerCheck.h"
#include "core/glance/PlayerGlance.h"
#include "core/glance/UnlistedMusicModel.h"
#include "core/session/PlayerSession.h"
#include "gui/GuiNamespace.h"

class QLabel;
class QMenu;
class QPushButton;
class QTreeView;

namespace decklist::gui {

class UnlistedMusicWindow : public QDialog {
  Q_OBJECT
 public:
  // Shows what `glance` holds; both outlive the window.
  UnlistedMusicWindow(PlayerSession& session, PlayerGlance& glance, QWidget* parent = nullptr);

  const UnlistedMusicModel& Files() const { return files_; }
  QTreeView* View() const { return view_; }
  // The selected rows, in table order.
  std::vector<int> SelectedRows() const;

  // Asks for a new check; the table follows when it comes.
  void Refresh();
  // "添加到列表…": adds the selected files to list `id` and saves it;
  // returns how many were added. Files no list can hold are told in a box.
  int AddSelectedToList(ListId id);
  // "从播放器删除": one question naming how many files and their size, then
  // those files alone are deleted, each only if no list names it by then
  // and it is a file on the player; returns how many went. Files left and
  // failures are told.
  int DeleteSelectedFromPlayer();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowLatest();
  void DropListedFiles();
  void FillListMenu();
  void UpdateButtons();

  PlayerSession& session_;
  PlayerGlance& glance_;
  UnlistedMusicModel files_;
  QLabel* status_ = nullptr;
  QTreeView* view_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QMenu* listMenu_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
};

}  // namespace decklist::gui
