// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The add-to-list dialog: a new music file on the player, which the
// session's change watch found, is offered for one of the lists. The watch
// itself (renames and deletions carried into the lists) is the session's;
// the dialog's watch commands start, stop and feed it.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/shellwatch/ShellWatch.h"
#include "infra/shellnotify/ShellReport.h"
#include "gui/GuiNamespace.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace decklist::gui {

class TFrm_shnotify : public QDialog {
 public:
  // Follows `session`'s lists; a file added from here is copied with `prompts`.
  TFrm_shnotify(PlayerSession& session, CopyPrompts& prompts, QWidget* parent = nullptr);
  ~TFrm_shnotify() override;

  // Starts the watch; false when one runs already or none could be started.
  bool RegisterShellWatch();
  // Ends the watch; false when none ran.
  bool UnregisterShellWatch();
  // One report: the event code, the item's path and, for a rename, its new
  // path (ANSI, with drive).
  void WMShellNotify(long event, const std::string& oldPath, const std::string& newPath);
  std::optional<ShellChangeHandler::TrackRowRef> FindTrackRow(const AnsiPath& path) const;
  void FillAll();

  void Button1Click();
  void Button2Click();
  void FormCreate();
  void FormClose();

  // The rules the watch's reports go through.
  ShellChangeHandler& Handler() { return session_.Watch().Handler(); }

  // The path on offer (ANSI), as the dialog shows it.
  const AnsiPath& OfferedPath() const { return offeredPath_; }

  // The watch's registration, 0 while none runs.
  unsigned long ShellWatchHandle() const { return session_.Watch().Handle(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowOutcome(const ShellChangeHandler::Outcome& outcome);
  void Offer(const AnsiPath& path);
  void TellChangesLost();
  void TellUnfollowed(const std::vector<UnfollowedRename>& renames);

  PlayerSession& session_;
  CopyPrompts& prompts_;
  AnsiPath offeredPath_;
  std::vector<std::string> listedNames_;  // listsBox_'s entries (ANSI)
  bool lostNoticePending_ = false;
  bool offersEnded_ = false;  // the close box was used: new files are not offered

  QLabel* fileCaption_ = nullptr;        // "Label1" 将文件
  QLineEdit* offeredEdit_ = nullptr;     // "Edit1"
  QLabel* listsCaption_ = nullptr;       // "Label2" 添加到
  QListWidget* listsBox_ = nullptr;      // "ListBox1"
  QPushButton* okButton_ = nullptr;      // "Button1" 确定, the default button
  QPushButton* cancelButton_ = nullptr;  // "Button2" 取消
};

}  // namespace decklist::gui
