#include "gui/glance/UnlistedMusicWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/glance/ByteSize.h"
#include "core/glance/FileDeletion.h"
#include "core/text/QtAnsi.h"
#include "gui/common/Notice.h"

namespace decklist::gui {
namespace {

namespace fs = std::filesystem;

constexpr int kFailuresShown = 10;
constexpr std::pair<int, int> kColumnWidths[] = {
    {UnlistedMusicModel::kFileColumn, 300},  {UnlistedMusicModel::kSizeColumn, 80},
    {UnlistedMusicModel::kTitleColumn, 150}, {UnlistedMusicModel::kArtistColumn, 110}};

// The files are on the player already: nothing is copied, so a copy's
// questions never come; were one asked, it would be declined.
class NoCopyPrompts : public CopyPrompts {
 public:
  bool ConfirmCreateFolder(const std::string&) override { return false; }
  bool ConfirmReplace(const std::string&) override { return false; }
  void CopyStarted(const std::string&, const std::string&) override {}
  bool CopyProgress(int64_t, int64_t) override { return false; }
  void CopyFinished() override {}
};

QString SystemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString CheckFailureText(const check::CheckFailed& failed) {
  const QString reason = SystemErrorText(failed.systemError);
  if (failed.failure == check::CheckFailure::DriveUnreadable)
    return QStringLiteral("无法读取播放器：%1").arg(reason);
  return QStringLiteral("无法读取文件夹“%1”：%2").arg(QString::fromStdString(failed.path.string()), reason);
}

QString UnlistedSummary(const std::vector<check::UnlistedFile>& files) {
  if (files.empty()) return QStringLiteral("音乐文件夹中的音乐都已加入列表。");
  std::uint64_t total = 0;
  for (const check::UnlistedFile& file : files) total += file.size;
  return QStringLiteral("音乐文件夹中有 %1 个文件未加入任何列表，共 %2。")
      .arg(static_cast<qulonglong>(files.size()))
      .arg(ByteSizeText(total));
}

QString DeletionFailureText(const std::vector<FileDeletionFailure>& failed) {
  QStringList lines;
  for (std::size_t i = 0; i < failed.size() && i < kFailuresShown; ++i)
    lines << QStringLiteral("%1：%2").arg(QString::fromStdString(failed[i].path.string()),
                                         SystemErrorText(failed[i].systemError));
  if (failed.size() > kFailuresShown)
    lines << QStringLiteral("……另有 %1 个文件").arg(static_cast<qulonglong>(failed.size() - kFailuresShown));
  return QStringLiteral("以下文件未能删除：\n") + lines.join(QLatin1Char('\n'));
}

}  // namespace

UnlistedMusicWindow::UnlistedMusicWindow(PlayerSession& session, PlayerCheckJob& check, QWidget* parent)
    : QDialog(parent), session_(session), check_(check), files_(session.Tags()) {
  setObjectName(QStringLiteral("UnlistedMusicWindow"));
  setWindowTitle(QStringLiteral("未加入列表的音乐"));

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("Status"));
  status_->setWordWrap(true);

  view_ = new QTreeView(this);
  view_->setObjectName(QStringLiteral("UnlistedFiles"));
  view_->setModel(&files_);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);  // only the rows in sight are read, tags included
  view_->setItemsExpandable(false);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setAllColumnsShowFocus(true);
  view_->header()->setSectionsMovable(false);
  view_->header()->setStretchLastSection(true);
  for (const auto& [column, width] : kColumnWidths) view_->setColumnWidth(column, width);

  addButton_ = new QPushButton(QStringLiteral("添加到列表…"), this);
  addButton_->setObjectName(QStringLiteral("AddToList"));
  listMenu_ = new QMenu(addButton_);
  addButton_->setMenu(listMenu_);
  deleteButton_ = new QPushButton(QStringLiteral("从播放器删除"), this);
  deleteButton_->setObjectName(QStringLiteral("DeleteFromPlayer"));
  auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
  closeButton->setObjectName(QStringLiteral("Close"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addButton_);
  buttons->addWidget(deleteButton_);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
  setMinimumSize(560, 320);
  resize(780, 440);

  connect(listMenu_, &QMenu::aboutToShow, this, [this] { FillListMenu(); });
  connect(deleteButton_, &QPushButton::clicked, this, [this] { DeleteSelectedFromPlayer(); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  connect(&files_, &QAbstractItemModel::modelReset, this, [this] { UpdateButtons(); });
  connect(&files_, &QAbstractItemModel::rowsRemoved, this, [this] { UpdateButtons(); });
  connect(&check_, &PlayerCheckJob::finished, this,
          [this](const check::CheckOutcome& outcome) { ShowOutcome(outcome); });
  connect(&session_, &PlayerSession::listsClosed, this, [this] {
    // The files went with the player.
    files_.SetFiles({});
    status_->setText(QStringLiteral("没有连接播放器。"));
    hide();
  });
  UpdateButtons();
}

std::vector<int> UnlistedMusicWindow::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void UnlistedMusicWindow::Refresh() {
  if (check_.Request()) {
    status_->setText(QStringLiteral("正在检查播放器……"));
    return;
  }
  files_.SetFiles({});
  status_->setText(QStringLiteral("没有连接播放器。"));
}

void UnlistedMusicWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Refresh();
}

void UnlistedMusicWindow::ShowOutcome(const check::CheckOutcome& outcome) {
  if (const auto* result = std::get_if<check::CheckResult>(&outcome)) {
    files_.SetFiles(result->unlisted);
    status_->setText(UnlistedSummary(result->unlisted));
  } else {
    // What is left of an older table might name files that are gone.
    files_.SetFiles({});
    status_->setText(CheckFailureText(std::get<check::CheckFailed>(outcome)));
  }
}

void UnlistedMusicWindow::FillListMenu() {
  listMenu_->clear();
  for (int index = 0; index < session_.ListCount(); ++index) {
    const ListId id = session_.IdAt(index);
    QAction* action = listMenu_->addAction(FromAnsi(session_.Info(id)->Name));
    connect(action, &QAction::triggered, this, [this, id] { AddSelectedToList(id); });
  }
  if (listMenu_->isEmpty()) listMenu_->addAction(QStringLiteral("（没有列表）"))->setEnabled(false);
}

int UnlistedMusicWindow::AddSelectedToList(ListId id) {
  if (session_.Model(id) == nullptr) return 0;
  NoCopyPrompts prompts;
  std::vector<fs::path> added;
  int refused = 0;
  for (int row : SelectedRows()) {
    const auto& ansiPath = files_.AnsiPath(row);
    if (ansiPath && session_.AddFile(id, *ansiPath, prompts).Added())
      added.push_back(files_.File(row).path);
    else
      ++refused;
  }
  if (!added.empty()) {
    session_.SaveList(id);
    files_.RemoveFiles(added);
    Refresh();
  }
  if (refused > 0)
    ShowNotice(this, QStringLiteral("添加到列表"),
               QStringLiteral("有 %1 个文件未能加入列表。\n列表只收 MP3、WMA 和 OGG 文件，"
                              "文件名中也不能有列表无法保存的字符。")
                   .arg(refused));
  return static_cast<int>(added.size());
}

int UnlistedMusicWindow::DeleteSelectedFromPlayer() {
  std::vector<fs::path> paths;
  std::uint64_t total = 0;
  for (int row : SelectedRows()) {
    paths.push_back(files_.File(row).path);
    total += files_.File(row).size;
  }
  if (paths.empty()) return 0;
  const QString question = QStringLiteral("确定要从播放器删除选中的 %1 个文件（共 %2）吗？\n删除后无法恢复。")
                               .arg(static_cast<qulonglong>(paths.size()))
                               .arg(ByteSizeText(total));
  // The box runs an event loop: a check may refill the table meanwhile, so
  // the files were taken by path before it opened.
  if (!AskYesNo(this, QStringLiteral("从播放器删除"), question)) return 0;
  if (!session_.ListsLoaded()) return 0;  // the player went while the question was open
  const FileDeletionResult result = DeleteFiles(paths);
  files_.RemoveFiles(result.deleted);
  Refresh();
  if (!result.failed.empty()) ShowError(this, QStringLiteral("删除失败"), DeletionFailureText(result.failed));
  return static_cast<int>(result.deleted.size());
}

void UnlistedMusicWindow::UpdateButtons() {
  const bool any = view_->selectionModel()->hasSelection();
  addButton_->setEnabled(any && session_.ListCount() > 0);
  deleteButton_->setEnabled(any);
}

}  // namespace decklist::gui
