// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions and the progress window of a copy onto the player, as the
// shell's copy showed them, and the box that says why a copy failed. Every
// window belongs to `owner` (the main window, which lives as long as the
// program) and is made on the heap, so nothing the player's removal tears
// down owns a window of a copy still unwinding.
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <string>

#include "core/copy/CopyPrompts.h"
#include "core/copy/TrackCopier.h"
#include "gui/GuiNamespace.h"

class QWidget;

namespace decklist::gui {

class ShellCopyPrompts : public CopyPrompts {
 public:
  explicit ShellCopyPrompts(QWidget* owner) : owner_(owner) {}
  ~ShellCopyPrompts() override;
  ShellCopyPrompts(const ShellCopyPrompts&) = delete;
  ShellCopyPrompts& operator=(const ShellCopyPrompts&) = delete;

  bool ConfirmCreateFolder(const std::string& folderName) override;
  bool ConfirmReplace(const std::string& fileName) override;
  void CopyStarted(const std::string& sourceNative, const AnsiPath& destination) override;
  bool CopyProgress(int64_t copied, int64_t total) override;
  void CopyFinished() override;

  // The progress window while a copy runs, or null.
  QProgressDialog* ProgressWindow() const { return progress_.data(); }

 private:
  QPointer<QWidget> owner_;
  QPointer<QProgressDialog> progress_;
};

// The progress window's title: "从  <source>  到  <destination>", the
// source by its native path (UTF-8), the destination a GBK player path.
QString CopyTitle(const std::string& sourceNative, const AnsiPath& destination);
// Why the copy of `source` (as shown) failed, naming the side that failed.
QString CopyFailureText(const QString& source, const CopyToPlayerResult& result);
// Shows that text in the copy's error box.
void ShowCopyFailure(QWidget* owner, const QString& source, const CopyToPlayerResult& result);

}  // namespace decklist::gui
