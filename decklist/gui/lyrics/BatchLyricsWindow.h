// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress of lyrics fetched for many tracks (track i of n, a cancel
// button) and, once the batch ends, its summary: saved, skipped, not found,
// failed. The window runs the core's batch job and closes itself.
#include <QDialog>
#include <memory>
#include <vector>

#include "core/lyrics/BatchLyricsJob.h"
#include "gui/GuiNamespace.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace decklist::gui {

class BatchLyricsWindow : public QDialog {
  Q_OBJECT
 public:
  BatchLyricsWindow(std::vector<LyricsTrack> tracks, LyricsEndpoint endpoint, QWidget* parent = nullptr);
  ~BatchLyricsWindow() override;

  // Starts the batch; the summary box follows its end.
  void Start();
  const BatchLyricsJob& Job() const { return *job_; }
  // The text of the summary, once the batch has ended.
  QString SummaryText() const;

 signals:
  void summaryShown();

 protected:
  void reject() override;  // Esc and the close button cancel

 private:
  void ShowProgress(int done, int total);
  void Finish();

  std::unique_ptr<BatchLyricsJob> job_;
  QLabel* progressText_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace decklist::gui
