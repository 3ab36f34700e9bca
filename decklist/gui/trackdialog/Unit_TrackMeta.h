#pragma once
// The track information dialog: shows one track of a playlist with its
// technical properties, edits title, artist, album and track number, and
// steps through the playlist's other tracks with its scroll bar. Created
// once, then shown modally for each use through ShowFor.
#include <QDialog>
#include <QPointer>
#include <string>

#include "core/tags/TrackMetaEditor.h"
#include "gui/tracklist/FileDragListView.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace decklist {

class TFrm_TrackMeta : public QDialog {
  Q_OBJECT

 public:
  // Reads and writes tracks through `tags`.
  explicit TFrm_TrackMeta(const TagLibrarySession& tags, QWidget* parent = nullptr);

  // The file-information command's part: shows the dialog modally on the
  // selected row of sourceList and returns the dialog's result.
  int ShowFor(TFileDragListView* sourceList);

  // The list whose rows the dialog shows; set for each showing, cleared
  // when the dialog hides. Not owned: it turns null by itself when the list
  // goes away while the dialog is up (the player unplugged drops every tab).
  QPointer<TFileDragListView> SourceListView;

  // Fills every box from one file.
  void LoadTrack(const std::string& path);

  void FormShow();
  void FormHide();
  void Button1Click();                 // "修改"
  void ScrollBar1Scroll(int position);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label7;
  QLabel* Label12;
  QLabel* Label13;
  QLabel* Label14;
  QLineEdit* Edit1;  // title
  QLineEdit* Edit2;  // duration
  QLineEdit* Edit3;  // artist
  QLineEdit* Edit4;  // album
  QLineEdit* Edit5;  // track number
  QLineEdit* Edit6;  // bit rate
  QLineEdit* Edit7;  // sample rate
  QLineEdit* Edit8;  // channels
  QLineEdit* Edit9;  // full path
  QFrame* Bevel1;
  QPushButton* Button1;  // "修改"
  QPushButton* Button3;  // "取消"
  QScrollBar* ScrollBar1;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowTrack(const TrackInfo& info);
  void ReportLoadError(const std::string& errorAnsi);
  void ReportSaveFailure(const SaveResult& result);

  TrackMetaEditor editor_;
  TrackInfo shown_;  // the boxes' texts as loaded, GBK
};

}  // namespace decklist
