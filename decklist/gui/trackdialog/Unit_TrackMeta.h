// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The track information dialog: shows one track of a playlist with its
// technical properties, edits title, artist, album and track number, and
// steps through the playlist's other tracks with its scroll bar. Created
// once, then shown modally for each use through ShowFor.
#include <QDialog>
#include <QItemSelectionModel>
#include <QPointer>
#include <string>

#include "core/session/PlayerSession.h"
#include "core/tags/TrackMetaEditor.h"
#include "gui/GuiNamespace.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace decklist::gui {

class TFrm_TrackMeta : public QDialog {
  Q_OBJECT

 public:
  // Reads and writes tracks through the session's tag library; a saved
  // track's row changes through the session.
  explicit TFrm_TrackMeta(PlayerSession& session, QWidget* parent = nullptr);

  // The file-information command's part: shows the dialog modally on the
  // selected row of list `list` (`rows`: the selection of a view over it)
  // and returns the dialog's result.
  int ShowFor(ListId list, QItemSelectionModel* rows);

  // The selection of the rows the dialog shows; set for each showing,
  // cleared when the dialog hides. Not owned: it turns null by itself when
  // the list's view goes away while the dialog is up (the player unplugged
  // drops every tab).
  QItemSelectionModel* SourceRows() const { return rows_; }
  // Sets the list and its selection without showing the dialog, for a
  // showing by show().
  void SetSource(ListId list, QItemSelectionModel* rows);

  // Fills every box from one file.
  void LoadTrack(const AnsiPath& path);

  void FormShow();
  void FormHide();
  void Button1Click();  // "修改"
  void ScrollBar1Scroll(int position);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowTrack(const TrackInfo& info);
  void ReportLoadError(const std::string& errorAnsi);
  void ReportSaveFailure(const SaveResult& result);
  QString SaveFailureCause(const SaveResult& result) const;

  // The list shown, while its view's selection lives; else null.
  const TrackModel* SourceModel() const;

  PlayerSession& session_;
  TrackMetaEditor editor_;
  TrackInfo shown_;  // the boxes' texts as loaded, GBK
  ListId list_ = 0;
  QPointer<QItemSelectionModel> rows_;

  QLabel* titleLabel_ = nullptr;          // "Label1"
  QLabel* durationLabel_ = nullptr;       // "Label2"
  QLabel* artistLabel_ = nullptr;         // "Label3"
  QLabel* albumLabel_ = nullptr;          // "Label4"
  QLabel* trackNumberLabel_ = nullptr;    // "Label5"
  QLabel* pathLabel_ = nullptr;           // "Label7"
  QLabel* bitRateLabel_ = nullptr;        // "Label12"
  QLabel* sampleRateLabel_ = nullptr;     // "Label13"
  QLabel* channelsLabel_ = nullptr;       // "Label14"
  QLineEdit* titleEdit_ = nullptr;        // "Edit1"
  QLineEdit* durationEdit_ = nullptr;     // "Edit2"
  QLineEdit* artistEdit_ = nullptr;       // "Edit3"
  QLineEdit* albumEdit_ = nullptr;        // "Edit4"
  QLineEdit* trackNumberEdit_ = nullptr;  // "Edit5"
  QLineEdit* bitRateEdit_ = nullptr;      // "Edit6"
  QLineEdit* sampleRateEdit_ = nullptr;   // "Edit7"
  QLineEdit* channelsEdit_ = nullptr;     // "Edit8"
  QLineEdit* pathEdit_ = nullptr;         // "Edit9"
  QFrame* buttonRule_ = nullptr;          // "Bevel1", above the buttons
  QPushButton* saveButton_ = nullptr;     // "Button1" 修改
  QPushButton* cancelButton_ = nullptr;   // "Button3" 取消, the default button
  QScrollBar* trackScrollBar_ = nullptr;  // "ScrollBar1"
};

}  // namespace decklist::gui
