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
  TFileDragListView* SourceListView() const { return sourceList_; }
  // Sets that list without showing the dialog, for a showing by show().
  void SetSourceListView(TFileDragListView* sourceList) { sourceList_ = sourceList; }

  // Fills every box from one file.
  void LoadTrack(const std::string& path);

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

  TrackMetaEditor editor_;
  TrackInfo shown_;  // the boxes' texts as loaded, GBK
  QPointer<TFileDragListView> sourceList_;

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

}  // namespace decklist
