// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/send/SendCommands.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/import/PlaylistFormat.h"
#include "core/playlists/ListName.h"
#include "core/send/ConversionChoice.h"
#include "core/send/ListExport.h"
#include "core/send/PlaylistImportJob.h"
#include "core/send/SendMusicJob.h"
#include "core/text/QtAnsi.h"
#include "gui/common/DialogPlacement.h"
#include "gui/common/Notice.h"
#include "gui/dialogs/Unit_SetTitle.h"
#include "gui/send/BatchesAtExit.h"
#include "gui/send/SendProgressWindow.h"
#include "gui/send/SendSummaryDialog.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// A batch's copies ask their questions as single copies do, but show no
// window of their own: the batch's window shows the progress.
class BatchQuestions : public CopyPrompts {
 public:
  explicit BatchQuestions(CopyPrompts& questions) : questions_(questions) {}
  bool ConfirmCreateFolder(const std::string& folderName) override { return questions_.ConfirmCreateFolder(folderName); }
  bool ConfirmReplace(const std::string& fileName) override { return questions_.ConfirmReplace(fileName); }
  void CopyStarted(const std::string&, const std::string&) override {}
  bool CopyProgress(int64_t, int64_t) override {
    QCoreApplication::processEvents();  // the batch's window answers meanwhile
    return !cancelled;
  }
  void CopyFinished() override {}
  bool cancelled = false;

 private:
  CopyPrompts& questions_;
};

// The name of a list imported from a playlist whose own name cannot name
// one, asked in the list-name dialog until it is a valid name or declined.
// The batch's progress window stays out of the way while it asks.
class ImportNameQuestion : public send::ListNamePrompt {
 public:
  ImportNameQuestion(QWidget* owner, TFrm_SetTitle& dialog, QWidget* progress)
      : owner_(owner), dialog_(dialog), progress_(progress) {}
  std::optional<std::string> AskListName(const std::string& proposalAnsi) override {
    const bool progressShown = progress_ && progress_->isVisible();
    if (progressShown) progress_->hide();
    std::optional<std::string> name = Ask(proposalAnsi);
    if (progressShown && progress_ && name) progress_->show();
    declined = !name;
    return name;
  }
  bool declined = false;  // the user gave no name: nothing more to tell

 private:
  std::optional<std::string> Ask(const std::string& proposalAnsi) {
    dialog_.SetName(FromAnsi(proposalAnsi));
    while (owner_ && ExecCentred(dialog_, *owner_) == QDialog::Accepted) {
      std::string name = ToAnsi(dialog_.Name());
      if (IsValidListName(name)) return name;
      ShowNotice(owner_, QCoreApplication::translate("Decklist", "导入播放列表"),
                 QCoreApplication::translate(
                     "Decklist", "列表名不能为空，不能以空格或句点结尾，也不能包含下列字符：\\ / : * ? \" < > |"));
    }
    return std::nullopt;
  }

  QPointer<QWidget> owner_;
  TFrm_SetTitle& dialog_;
  QPointer<QWidget> progress_;
};

// One running batch: its job, its progress window and its questions, all
// gone once the summary has been shown.
template <typename Job>
class RunningBatch : public QObject, public ExitStoppable {
 public:
  // `makeJob` builds the job over the questions the batch asks through.
  template <typename MakeJob>
  RunningBatch(QWidget* owner, const QString& caption, CopyPrompts& questions, MakeJob makeJob)
      : QObject(owner), owner_(owner), questions_(questions) {
    job_ = makeJob(questions_);
    window_ = new SendProgressWindow(caption, owner);
    connect(job_.get(), &Job::progress, window_, &SendProgressWindow::Show);
    connect(window_, &SendProgressWindow::cancelRequested, this, [this] {
      questions_.cancelled = true;
      job_->Cancel();
    });
    // Connected first: the list is saved before the summary's handler runs.
    connect(job_.get(), &Job::finished, this, [this] {
      running_ = false;
      if (exiting_ && saveList_) saveList_();
    });
  }
  ~RunningBatch() override {
    if (window_) window_->deleteLater();
  }
  Job& job() { return *job_; }
  SendProgressWindow& window() { return *window_; }
  QWidget* owner() const { return owner_; }

  // Once started; how the list the batch adds to is saved at the exit.
  void Started(std::function<void()> saveList) {
    running_ = true;
    saveList_ = std::move(saveList);
  }
  bool Running() const override { return running_; }
  void CancelForExit() override {
    exiting_ = true;
    questions_.cancelled = true;
    job_->Cancel();
  }

 private:
  QPointer<QWidget> owner_;
  BatchQuestions questions_;
  std::unique_ptr<Job> job_;
  QPointer<SendProgressWindow> window_;
  std::function<void()> saveList_;
  bool running_ = false;
  bool exiting_ = false;
};

void ShowSummary(QWidget* owner, const QString& caption, const SummaryText& text) {
  auto* dialog = new SendSummaryDialog(caption, text, owner);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

}  // namespace

void SendFiles(QWidget* owner, PlayerSession& session, ListId id, std::vector<std::filesystem::path> files,
               CopyPrompts& questions) {
  send::SendOptions options;
  options.conversion = send::ConversionChoiceFromSettings();
  auto* batch = new RunningBatch<send::SendMusicJob>(
      owner, QCoreApplication::translate("Decklist", "正在传送音乐"), questions, [&](CopyPrompts& prompts) {
        return std::make_unique<send::SendMusicJob>(session, id, std::move(files), prompts, options);
      });
  QObject::connect(&batch->job(), &send::SendMusicJob::finished, batch, [batch](const send::SendSummary& summary) {
    const SummaryText text = DescribeSend(summary);
    if (!text.problems.isEmpty())
      ShowSummary(batch->owner(), QCoreApplication::translate("Decklist", "传送结果"), text);
    batch->deleteLater();
  });
  batch->window().show();
  const send::SendStart start = batch->job().Start();
  if (start.Started()) {
    batch->Started([&session, id] {
      if (session.Model(id) != nullptr) session.SaveList(id);
    });
    return;
  }
  const QString refusal = DescribeRefusal(start);
  delete batch;
  if (!refusal.isEmpty()) ShowNotice(owner, QCoreApplication::translate("Decklist", "传送失败"), refusal);
}

void ImportPlaylist(QWidget* owner, PlayerSession& session, std::filesystem::path playlist, CopyPrompts& questions,
                    TFrm_SetTitle* nameDialog) {
  if (playlist.empty()) {
    const QString chosen = QFileDialog::getOpenFileName(
        owner, QCoreApplication::translate("Decklist", "导入播放列表"), QString(),
        QCoreApplication::translate("Decklist", "播放列表 (*.m3u *.m3u8 *.pls *.xspf);;所有文件 (*)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty()) return;
    playlist = chosen.toStdString();
  }
  auto* batch = new RunningBatch<send::PlaylistImportJob>(
      owner, QCoreApplication::translate("Decklist", "正在导入播放列表"), questions, [&](CopyPrompts& prompts) {
        return std::make_unique<send::PlaylistImportJob>(session, std::move(playlist), prompts,
                                                         send::ConversionChoiceFromSettings());
      });
  QObject::connect(
      &batch->job(), &send::PlaylistImportJob::finished, batch, [batch](const send::ImportSummary& summary) {
        ShowSummary(batch->owner(), QCoreApplication::translate("Decklist", "导入结果"), DescribeImport(summary));
        batch->deleteLater();
      });
  std::optional<ImportNameQuestion> nameQuestion;
  if (nameDialog != nullptr) {
    nameQuestion.emplace(owner, *nameDialog, &batch->window());
    batch->job().SetNamePrompt(&*nameQuestion);
  }
  batch->window().show();
  const send::ImportStart start = batch->job().Start();
  batch->job().SetNamePrompt(nullptr);
  if (start.Started()) {
    batch->Started([&session, batch] {
      const std::optional<ListId> list = batch->job().Summary().list;
      if (list && session.Model(*list) != nullptr) session.SaveList(*list);
    });
    return;
  }
  const QString refusal = nameQuestion && nameQuestion->declined ? QString() : DescribeRefusal(start);
  delete batch;
  if (!refusal.isEmpty()) ShowNotice(owner, QCoreApplication::translate("Decklist", "导入失败"), refusal);
}

void ExportList(QWidget* owner, const PlayerSession& session, ListId id) {
  const M3uFileInfo* info = session.Info(id);
  if (info == nullptr) return;
  const QString chosen = QFileDialog::getSaveFileName(
      owner, QCoreApplication::translate("Decklist", "导出播放列表"), FromAnsi(info->Name) + QStringLiteral(".m3u8"),
      QCoreApplication::translate("Decklist", "播放列表 (*.m3u8)"), nullptr, QFileDialog::DontUseNativeDialog);
  if (chosen.isEmpty()) return;
  if (!send::ExportListToM3u8(session, id, chosen.toStdString()).Written())
    ShowNotice(owner, QCoreApplication::translate("Decklist", "导出失败"),
               QCoreApplication::translate("Decklist", "无法写入“%1”。").arg(chosen));
}

}  // namespace decklist::gui
