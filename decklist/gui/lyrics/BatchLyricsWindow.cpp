// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyrics/BatchLyricsWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/Notice.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Shows a batch job's progress in a small dialog, and reports the totals when the job is over. The
// constructor builds the controls and connects the job's signals, so Start must come after it.
// Progress signals redraw the label and bar, cancelling only asks the job to stop, and the
// finished signal leads to Finish, which hides the window, shows the summary and schedules
// deletion.
BatchLyricsWindow::BatchLyricsWindow(std::vector<LyricsTrack> tracks, LyricsEndpoint endpoint, QWidget* parent)
    : QDialog(parent), job_(std::make_unique<BatchLyricsJob>(std::move(tracks), std::move(endpoint))) {
  setObjectName(QStringLiteral("BatchLyricsWindow"));
  setWindowTitle(tr("下载歌词"));
  auto* layout = new QVBoxLayout(this);
  progressText_ = new QLabel(this);
  progressText_->setObjectName(QStringLiteral("ProgressText"));
  progressBar_ = new QProgressBar(this);
  // A range of 0 to 0 would turn the bar into a busy indicator, so an empty batch gets a maximum
  // of 1.
  progressBar_->setRange(0, std::max(1, job_->TrackCount()));
  progressBar_->setValue(0);
  cancelButton_ = new QPushButton(tr("取消(&C)"), this);
  cancelButton_->setObjectName(QStringLiteral("CancelButton"));
  layout->addWidget(progressText_);
  layout->addWidget(progressBar_);
  layout->addWidget(cancelButton_, 0, Qt::AlignRight);
  resize(360, sizeHint().height());
  ShowProgress(0, job_->TrackCount());
  connect(cancelButton_, &QPushButton::clicked, this, &BatchLyricsWindow::reject);
  connect(job_.get(), &BatchLyricsJob::progress, this, [this](int done, int total) { ShowProgress(done, total); });
  connect(job_.get(), &BatchLyricsJob::finished, this, &BatchLyricsWindow::Finish);
}

BatchLyricsWindow::~BatchLyricsWindow() = default;

void BatchLyricsWindow::Start() { job_->Start(); }

void BatchLyricsWindow::ShowProgress(int done, int total) {
  // The label names the track being worked on, one past those done. With 5 tracks, done 2 shows 3,
  // and done 5 stays at 5.
  progressText_->setText(tr("正在下载歌词：第 %1 首，共 %2 首").arg(std::min(done + 1, total)).arg(total));
  progressBar_->setValue(done);
}

// The base reject is not called, so the window stays up until the job's finished signal reaches
// Finish.
void BatchLyricsWindow::reject() {
  job_->Cancel();
  cancelButton_->setEnabled(false);
  progressText_->setText(tr("正在取消…"));
}

QString BatchLyricsWindow::SummaryText() const {
  const BatchLyricsSummary& summary = job_->Summary();
  QString text = tr("已保存 %1 首，跳过 %2 首（已有歌词），未找到 %3 首，失败 %4 首。")
                     .arg(summary.saved)
                     .arg(summary.skipped)
                     .arg(summary.notFound)
                     .arg(summary.failed);
  if (summary.cancelled && summary.notTried > 0) text += tr("\n已取消：%1 首未下载。").arg(summary.notTried);
  return text;
}

void BatchLyricsWindow::Finish() {
  hide();
  QWidget* owner = parentWidget();
  const QString text = SummaryText();
  emit summaryShown();
  ShowNotice(owner, tr("下载歌词"), text);
  // Finish runs inside a signal of the job this window owns. Deferring the deletion keeps the
  // sender alive until the signal has returned.
  deleteLater();
}

}  // namespace decklist::gui
