// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/send/SendCommands.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/import/PlaylistFormat.h"
#include "core/playlists/ListName.h"
#include "core/send/ListExport.h"
#include "core/send/AddJob.h"
#include "core/text/AnsiPath.h"
#include "core/text/QtAnsi.h"
#include "gui/common/ShellCopyPrompts.h"
#include "gui/common/DialogPlacement.h"
#include "gui/common/Notice.h"
#include "gui/dialogs/Unit_SetTitle.h"
#include "gui/send/BatchesAtExit.h"
#include "gui/send/SendProgressWindow.h"
#include "gui/send/SendSummaryDialog.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

QString SourceText(const send::FileToAdd& file) {
  if (const auto* ansi = std::get_if<AnsiPath>(&file)) return FromAnsi(*ansi);
  return QString::fromStdString(std::get<std::filesystem::path>(file).string());
}

// The questions of one add. Adding each file asks as a single copy does,
// shows the copy's own window and tells a failed copy at once; a batch or an import shows one progress
// window from the moment its road is chosen, and its copies only let that
// window answer. An imported playlist's name that cannot name a list is
// asked in the list-name dialog until it is valid or declined, the progress
// window out of the way meanwhile.
class WindowAddPrompts : public send::AddPrompts {
 public:
  WindowAddPrompts(QWidget* owner, CopyPrompts& questions, TFrm_SetTitle* nameDialog)
      : owner_(owner), questions_(questions), nameDialog_(nameDialog) {}
  ~WindowAddPrompts() override {
    if (window_) window_->deleteLater();
  }

  void RoadChosen(send::AddRoute route) override {
    route_ = route;
    if (route == send::AddRoute::kAddEach) return;
    const QString caption = route == send::AddRoute::kImportPlaylist
                                ? QCoreApplication::translate("Decklist", "正在导入播放列表")
                                : QCoreApplication::translate("Decklist", "正在传送音乐");
    window_ = new SendProgressWindow(caption, owner_);
    window_->show();
  }
  bool ConfirmCreateFolder(const std::string& folderName) override { return questions_.ConfirmCreateFolder(folderName); }
  bool ConfirmReplace(const std::string& fileName) override { return questions_.ConfirmReplace(fileName); }
  void CopyStarted(const std::string& source, const AnsiPath& destination) override {
    if (!Batch()) questions_.CopyStarted(source, destination);
  }
  bool CopyProgress(int64_t copied, int64_t total) override {
    if (!Batch()) return questions_.CopyProgress(copied, total);
    QCoreApplication::processEvents();  // the batch's window answers meanwhile
    return !cancelled;
  }
  void CopyFinished() override {
    if (!Batch()) questions_.CopyFinished();
  }
  void FileTried(const send::FileToAdd& file, const AddFileResult& result) override {
    ++tried;
    if (result.status == AddFileStatus::kCopyFailed && result.copy.status == CopyStatus::kFailed)
      ShowCopyFailure(owner_, SourceText(file), result.copy);
  }
  std::optional<std::string> AskListName(const std::string& proposalAnsi) override {
    if (nameDialog_ == nullptr) return proposalAnsi;
    const bool progressShown = window_ && window_->isVisible();
    if (progressShown) window_->hide();
    std::optional<std::string> name = Ask(proposalAnsi);
    if (progressShown && window_ && name) window_->show();
    declinedName = !name;
    return name;
  }

  send::AddRoute Route() const { return route_; }
  SendProgressWindow* Window() const { return window_; }
  bool cancelled = false;
  bool declinedName = false;  // the user gave no name: nothing more to tell
  std::size_t tried = 0;      // adding each: the files tried, each failed copy told

 private:
  bool Batch() const { return route_ != send::AddRoute::kAddEach; }
  std::optional<std::string> Ask(const std::string& proposalAnsi) {
    nameDialog_->SetName(FromAnsi(proposalAnsi));
    while (owner_ && ExecCentred(*nameDialog_, *owner_) == QDialog::Accepted) {
      std::string name = ToAnsi(nameDialog_->Name());
      if (IsValidListName(name)) return name;
      ShowNotice(owner_, QCoreApplication::translate("Decklist", "导入播放列表"),
                 QCoreApplication::translate(
                     "Decklist", "列表名不能为空，不能以空格或句点结尾，也不能包含下列字符：\\ / : * ? \" < > |"));
    }
    return std::nullopt;
  }

  QPointer<QWidget> owner_;
  CopyPrompts& questions_;
  TFrm_SetTitle* nameDialog_;
  send::AddRoute route_ = send::AddRoute::kAddEach;
  QPointer<SendProgressWindow> window_;
};

// One add as the window sees it: its questions, then its job while a batch
// runs, all gone once the summary has been shown. A child of the owner, so
// the program's exit finds a running batch.
class RunningBatch : public QObject, public ExitStoppable {
 public:
  RunningBatch(QWidget* owner, CopyPrompts& questions, TFrm_SetTitle* nameDialog)
      : QObject(owner), owner_(owner), prompts_(owner, questions, nameDialog) {}

  WindowAddPrompts& prompts() { return prompts_; }
  QWidget* owner() const { return owner_; }

  // Takes the running job; `saveList` saves the list it adds to at the exit.
  void Run(std::unique_ptr<send::AddJob> job, std::function<void()> saveList) {
    job_ = std::move(job);
    saveList_ = std::move(saveList);
    running_ = true;
    if (SendProgressWindow* window = prompts_.Window()) {
      connect(job_.get(), &send::AddJob::progress, window, &SendProgressWindow::Show);
      connect(window, &SendProgressWindow::cancelRequested, this, [this] {
        prompts_.cancelled = true;
        job_->Cancel();
      });
    }
    // Connected first: the list is saved before the summary's handler runs.
    connect(job_.get(), &send::AddJob::finished, this, [this] {
      running_ = false;
      if (exiting_ && saveList_) saveList_();
    });
  }
  send::AddJob& job() { return *job_; }

  bool Running() const override { return running_; }
  void CancelForExit() override {
    exiting_ = true;
    prompts_.cancelled = true;
    if (job_) job_->Cancel();
  }

 private:
  QPointer<QWidget> owner_;
  WindowAddPrompts prompts_;
  std::unique_ptr<send::AddJob> job_;
  std::function<void()> saveList_;
  bool running_ = false;
  bool exiting_ = false;
};

void ShowSummary(QWidget* owner, const QString& caption, const SummaryText& text) {
  auto* dialog = new SendSummaryDialog(caption, text, owner);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

// What the window tells of a batch or an import once it has ended.
void TellResult(QWidget* owner, const send::AddResult& result, bool declinedName) {
  switch (result.route) {
    case send::AddRoute::kAddEach:
      return;  // each failed copy was told as it failed
    case send::AddRoute::kSendBatch:
      if (!result.Started()) {
        const QString refusal = DescribeRefusal(result.batch.start.send);
        if (!refusal.isEmpty()) ShowNotice(owner, QCoreApplication::translate("Decklist", "传送失败"), refusal);
        return;
      }
      if (const SummaryText text = DescribeSend(result.batch.sent); !text.problems.isEmpty())
        ShowSummary(owner, QCoreApplication::translate("Decklist", "传送结果"), text);
      return;
    case send::AddRoute::kImportPlaylist:
      if (!result.Started()) {
        const QString refusal = declinedName ? QString() : DescribeRefusal(result.batch.start);
        if (!refusal.isEmpty()) ShowNotice(owner, QCoreApplication::translate("Decklist", "导入失败"), refusal);
        return;
      }
      ShowSummary(owner, QCoreApplication::translate("Decklist", "导入结果"), DescribeImport(result.batch));
      return;
  }
}

// Leaving a list saves it; a list that is not shown has been left already,
// so the rows an add gave it are saved when the add ends.
void SaveUnlessShown(PlayerSession& session, const send::AddResult& result) {
  if (!result.list || result.rows.empty() || session.ActiveList() == result.list) return;
  if (session.Model(*result.list) != nullptr) session.SaveList(*result.list);
}

}  // namespace

std::optional<send::AddResult> AddToList(QWidget* owner, PlayerSession& session, ListId id,
                                         std::vector<send::FileToAdd> files, send::AddOrigin origin,
                                         CopyPrompts& questions, TFrm_SetTitle* nameDialog) {
  if (files.empty()) return send::AddResult{};
  const QPointer<QWidget> guardedOwner(owner);
  const QPointer<RunningBatch> batch(new RunningBatch(owner, questions, nameDialog));
  send::AddOptions options;
  options.origin = origin;
  std::unique_ptr<send::AddJob> job = session.AddFiles(id, std::move(files), batch->prompts(), std::move(options));
  if (!batch) return job->Result();  // the owner went away meanwhile: nothing left to tell
  if (job->Finished()) {
    send::AddResult result = job->Result();
    const bool declinedName = batch->prompts().declinedName;
    const std::size_t tried = batch->prompts().tried;
    job.reset();
    delete batch.data();
    SaveUnlessShown(session, result);
    TellResult(guardedOwner, result, declinedName);
    // Adding each stops once the player is full: the files not tried are told at once.
    if (result.route == send::AddRoute::kAddEach && result.each.size() > tried)
      ShowNotice(guardedOwner, QCoreApplication::translate("Decklist", "传送失败"),
                 QCoreApplication::translate("Decklist", "播放器已满，另有 %1 个文件未添加。")
                     .arg(result.each.size() - tried));
    return result;
  }
  send::AddJob* running = job.get();
  batch->Run(std::move(job), [&session, running] {
    const std::optional<ListId> list =
        running->Route() == send::AddRoute::kImportPlaylist ? running->Result().batch.list : running->Result().list;
    if (list && session.Model(*list) != nullptr) session.SaveList(*list);
  });
  RunningBatch* self = batch.data();
  QObject::connect(running, &send::AddJob::finished, self, [self, &session](const send::AddResult& result) {
    SaveUnlessShown(session, result);
    TellResult(self->owner(), result, false);
    self->deleteLater();
  });
  return std::nullopt;
}

void SendFiles(QWidget* owner, PlayerSession& session, ListId id, std::vector<std::filesystem::path> files,
               CopyPrompts& questions) {
  AddToList(owner, session, id, {files.begin(), files.end()}, send::AddOrigin::kBatch, questions, nullptr);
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
  // The import makes a list of its own: the list given does not matter.
  AddToList(owner, session, session.ActiveList().value_or(0), {std::move(playlist)}, send::AddOrigin::kImport,
            questions, nameDialog);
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
