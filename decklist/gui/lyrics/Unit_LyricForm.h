// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lyrics dialog: search the lyrics service for the selected track, pick
// a hit and save its lyrics as an .lrc file beside the track. Created once,
// shown modally by the main window's lyrics command through ShowFor.
#include <QDialog>
#include <string>

#include "core/lyrics/LyricsSession.h"
#include "core/session/PlayerSession.h"
#include "core/tracks/TrackRow.h"
#include "gui/GuiNamespace.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace decklist::gui {

class TLyricForm : public QDialog {
  Q_OBJECT

 public:
  explicit TLyricForm(QWidget* parent = nullptr, LyricsEndpoint endpoint = LyricsEndpoint::FromSettings());

  // The lyrics command: fills in the track of row `row` of list `list` and
  // shows the dialog modally; without such a row, does nothing.
  void ShowFor(const PlayerSession& session, ListId list, int row);
  // Fills in the track of `row` and forgets the last hits.
  void LoadRow(const TrackRow& row);

  LyricsSession& Session() { return session_; }
  const AnsiPath& TargetPath() const { return targetPath_; }

 public slots:
  void Button1Click();
  void Button3Click();
  // "取消" and the close box: closes without saving, except while a search
  // waits.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc activates "保存歌词".
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void ShowHits();
  void ShowSearchOutcome(const LyricsSearchResult& result);
  // True when the dialog may close: the lyrics were saved, or nothing was tried.
  bool ShowDownloadOutcome(const LyricsDownloadResult& result);
  void SetSearching(bool searching);

  LyricsSession session_;
  AnsiPath targetPath_;  // what targetLabel_ shows

  QLabel* headingLabel_ = nullptr;       // "Label1" 歌词查询系统
  QFrame* headingRule_ = nullptr;        // "Bevel2", under the heading
  QLabel* titleLabel_ = nullptr;         // "Label2"
  QLineEdit* titleEdit_ = nullptr;       // "Edit1"
  QLabel* artistLabel_ = nullptr;        // "Label3"
  QLineEdit* artistEdit_ = nullptr;      // "Edit2"
  QPushButton* searchButton_ = nullptr;  // "Button1"
  QTreeWidget* hitsView_ = nullptr;      // "ListView1"
  QLabel* targetCaption_ = nullptr;      // "Label6" 保存到：
  QLabel* targetLabel_ = nullptr;        // "Label5"
  QFrame* buttonRule_ = nullptr;         // "Bevel1", above the buttons
  QPushButton* cancelButton_ = nullptr;  // "Button4"
  QPushButton* saveButton_ = nullptr;    // "Button3"
};

}  // namespace decklist::gui
