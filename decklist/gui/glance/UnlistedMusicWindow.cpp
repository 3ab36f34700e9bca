// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/glance/UnlistedMusicWindow.h"

#include <QCoreApplication>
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
#include "core/glance/NoCopyPrompts.h"
#include "core/send/AddJob.h"
#include "core/text/AnsiPath.h"
#include "core/text/EscapedPath.h"
#include "core/text/QtAnsi.h"
#include "gui/common/Notice.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

namespace fs = std::filesystem;

// Shows the music files that no list names and lets the user add them to a list or delete them.
// Refresh only asks for a check; the answer arrives through the glance's checked signal, and
// ShowLatest then refills the table and the status line. Between checks, DropListedFiles takes out
// rows whose files have been listed. Adding and deleting both work on the selected rows, take the
// finished files out of the table by path and ask for another check. When the lists close, the
// table is emptied and the window hides.
constexpr int kFailuresShown = 10;
constexpr std::pair<int, int> kColumnWidths[] = {
    {UnlistedMusicModel::kFileColumn, 300},  {UnlistedMusicModel::kSizeColumn, 80},
    {UnlistedMusicModel::kTitleColumn, 150}, {UnlistedMusicModel::kArtistColumn, 110}};

QString SystemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString CheckFailureText(const check::CheckFailed& failed) {
  const QString reason = SystemErrorText(failed.systemError);
  // Only the off-player case leaves out the system's reason, as it is no read error. Failures
  // without a case of their own are told as an unreadable folder.
  switch (failed.failure) {
    case check::CheckFailure::DriveUnreadable:
      return QCoreApplication::translate("Decklist", "无法读取播放器：%1").arg(reason);
    case check::CheckFailure::MusicFolderOffPlayer:
      return QCoreApplication::translate("Decklist", "音乐文件夹“%1”是指向播放器之外的链接，其中的文件不在播放器上。")
          .arg(QString::fromStdString(failed.path.string()));
    default:
      // Both texts go in with one arg() call. With two calls in a row, a "%2" inside the path
      // would be taken for the second place marker.
      return QCoreApplication::translate("Decklist", "无法读取文件夹“%1”：%2")
          .arg(QString::fromStdString(failed.path.string()), reason);
  }
}

// A list file whose name has no GBK form is named by its file name, escaped.
QString ListNameText(const check::ListCheck& list) {
  if (list.namelessFile.empty()) return FromAnsi(list.name);
  return QString::fromStdString(EscapedPath(std::filesystem::path(list.namelessFile).filename().native()));
}

QString NamelessListsText(const check::CheckResult& result) {
  QStringList names;
  for (const check::ListCheck& list : result.lists)
    if (!list.namelessFile.empty()) names << QCoreApplication::translate("Decklist", "“%1”").arg(ListNameText(list));
  // Empty when each list has a name, so ShowLatest can append the result without asking. Otherwise
  // the text brings its own line break.
  if (names.isEmpty()) return {};
  return QCoreApplication::translate("Decklist", "\n列表文件%1的名称含有播放器的代码页无法表示的字符，不显示为列表；其中列出的音乐算作已加入列表。")
      .arg(names.join(QCoreApplication::translate("Decklist", "、")));
}

QString UnreadListsText(const check::CheckResult& result) {
  QStringList names;
  for (const check::ListCheck& list : result.lists)
    if (list.namesUnknown) names << QCoreApplication::translate("Decklist", "“%1”").arg(ListNameText(list));
  return QCoreApplication::translate("Decklist", "列表%1的文件无法读取，不知其中列有哪些音乐，因此这里不列出任何文件。")
      .arg(names.join(QCoreApplication::translate("Decklist", "、")));
}

QString UnlistedSummary(const UnlistedMusicModel& files) {
  // Counts the rows now in the table, so the model must be filled or trimmed before this is
  // called.
  if (files.RowCount() == 0) return QCoreApplication::translate("Decklist", "音乐文件夹中的音乐都已加入列表。");
  std::uint64_t total = 0;
  for (int row = 0; row < files.RowCount(); ++row) total += files.File(row).size;
  return QCoreApplication::translate("Decklist", "音乐文件夹中有 %1 个文件未加入任何列表，共 %2。")
      .arg(files.RowCount())
      .arg(ByteSizeText(total));
}

QString RefusalText(DeletionRefusal refusal) {
  switch (refusal) {
    case DeletionRefusal::kListed:
      return QCoreApplication::translate("Decklist", "已加入列表");
    case DeletionRefusal::kListsUnknown:
      return QCoreApplication::translate("Decklist", "有列表的文件无法读取，它可能列有此文件");
    case DeletionRefusal::kNotRegularFile:
      return QCoreApplication::translate("Decklist", "不是普通文件");
    case DeletionRefusal::kOffPlayer:
      return QCoreApplication::translate("Decklist", "不在播放器上");
  }
  // Reached only by a value outside the four cases. There is no default label, so a compiler that
  // checks switches over enums can point out a new refusal that has no text.
  return {};
}

// One line per file left, the first few of them.
QString DeletionReport(const FileDeletionResult& result) {
  QStringList lines;
  // Refusals and failures share the ten lines, refusals first, so many refusals can push the
  // failures out of sight.
  const auto add = [&lines](const fs::path& path, const QString& why) {
    if (lines.size() < kFailuresShown)
      lines << QCoreApplication::translate("Decklist", "%1：%2").arg(QString::fromStdString(path.string()), why);
  };
  for (const RefusedDeletion& refused : result.refused) add(refused.path, RefusalText(refused.refusal));
  for (const FileDeletionFailure& failed : result.failed) add(failed.path, SystemErrorText(failed.systemError));
  // Counts all files left, shown or not. With 8 refused and 5 failed, 13 are left: ten get a line
  // and the last line speaks of 3 more.
  const std::size_t left = result.refused.size() + result.failed.size();
  if (left > kFailuresShown)
    lines << QCoreApplication::translate("Decklist", "……另有 %1 个文件")
                 .arg(static_cast<qulonglong>(left - kFailuresShown));
  return QCoreApplication::translate("Decklist", "以下文件未删除：\n") + lines.join(QLatin1Char('\n'));
}

}  // namespace

UnlistedMusicWindow::UnlistedMusicWindow(PlayerSession& session, PlayerGlance& glance, QWidget* parent)
    : QDialog(parent), session_(session), glance_(glance), files_(session.Tags()) {
  setObjectName(QStringLiteral("UnlistedMusicWindow"));
  setWindowTitle(tr("未加入列表的音乐"));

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
  // The widths come after setModel, because the header has no columns to size before it.
  for (const auto& [column, width] : kColumnWidths) view_->setColumnWidth(column, width);

  addButton_ = new QPushButton(tr("添加到列表…"), this);
  addButton_->setObjectName(QStringLiteral("AddToList"));
  listMenu_ = new QMenu(addButton_);
  // With a menu set, a click opens the menu; nothing is added until a list is picked from it.
  addButton_->setMenu(listMenu_);
  deleteButton_ = new QPushButton(tr("从播放器删除"), this);
  deleteButton_->setObjectName(QStringLiteral("DeleteFromPlayer"));
  auto* closeButton = new QPushButton(tr("关闭"), this);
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

  // Filled anew at each opening, so it offers the lists the session has at that moment.
  connect(listMenu_, &QMenu::aboutToShow, this, [this] { FillListMenu(); });
  connect(deleteButton_, &QPushButton::clicked, this, [this] { DeleteSelectedFromPlayer(); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  // Must stay below setModel, which gives the view a new selection model; a connection to an
  // earlier one would hear nothing.
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  // A model reset clears the selection without a selectionChanged signal, so the buttons need this
  // connection to go grey after SetFiles.
  connect(&files_, &QAbstractItemModel::modelReset, this, [this] { UpdateButtons(); });
  connect(&files_, &QAbstractItemModel::rowsRemoved, this, [this] { UpdateButtons(); });
  connect(&glance_, &PlayerGlance::checked, this, [this] { ShowLatest(); });
  connect(&glance_, &PlayerGlance::rowsAdded, this, [this] { DropListedFiles(); });
  connect(&session_, &PlayerSession::listsClosed, this, [this] {
    // The files went with the player.
    files_.SetFiles({});
    status_->setText(tr("没有连接播放器。"));
    hide();
  });
  // Nothing is selected yet, so both buttons start disabled.
  UpdateButtons();
}

std::vector<int> UnlistedMusicWindow::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : view_->selectionModel()->selectedRows()) rows.push_back(index.row());
  // selectedRows() promises no order; sorting gives the table's order, in which files are then
  // offered or deleted.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void UnlistedMusicWindow::Refresh() {
  // When the request is taken, the old rows stay in view until ShowLatest replaces them. When it
  // is not, no result will follow, so the table is emptied here.
  if (glance_.Check().Request()) {
    status_->setText(tr("正在检查播放器……"));
    return;
  }
  files_.SetFiles({});
  status_->setText(tr("没有连接播放器。"));
}

void UnlistedMusicWindow::showEvent(QShowEvent* event) {
  // The base class comes first; the check is then asked for at every showing, as the table may
  // have aged while the window was hidden.
  QDialog::showEvent(event);
  Refresh();
}

void UnlistedMusicWindow::ShowLatest() {
  const auto& latest = glance_.Latest();
  if (!latest) return;  // the player went: listsClosed empties the table
  if (const auto* result = std::get_if<check::CheckResult>(&*latest)) {
    // Takes the files unlisted as of now, not as of the check. The table is filled before the text
    // is made, since UnlistedSummary counts the table's rows.
    files_.SetFiles(glance_.UnlistedNow());
    // Unless the check could judge which files are unlisted, the lists that could not be read are
    // named in place of a count.
    QString text = (result->UnlistedJudged() ? UnlistedSummary(files_) : UnreadListsText(*result)) + NamelessListsText(*result);
    for (const fs::path& folder : result->unsearched)
      text += tr("\n无法读取文件夹“%1”，其中的文件未列出。").arg(QString::fromStdString(folder.string()));
    status_->setText(text);
  } else {
    // What is left of an older table might name files that are gone.
    files_.SetFiles({});
    status_->setText(CheckFailureText(std::get<check::CheckFailed>(*latest)));
  }
}

// Gives the glance the paths on show and removes those it reports as listed by now, without a new
// check of the player.
void UnlistedMusicWindow::DropListedFiles() {
  std::vector<fs::path> shown;
  shown.reserve(static_cast<std::size_t>(files_.RowCount()));
  for (int row = 0; row < files_.RowCount(); ++row) shown.push_back(files_.File(row).path);
  const std::vector<fs::path> listed = glance_.ListedNow(shown);
  // With nothing to remove, the status line keeps what it says, such as a check in progress.
  if (listed.empty()) return;
  files_.RemoveFiles(listed);
  status_->setText(UnlistedSummary(files_));
}

void UnlistedMusicWindow::FillListMenu() {
  listMenu_->clear();
  for (int index = 0; index < session_.ListCount(); ++index) {
    const ListId id = session_.IdAt(index);
    QAction* action = listMenu_->addAction(FromAnsi(session_.Info(id)->Name));
    // Holds the list's id and not its index, so the action still means the same list if positions
    // change.
    connect(action, &QAction::triggered, this, [this, id] { AddSelectedToList(id); });
  }
  // A disabled entry tells the user why there is nothing to choose; an empty menu would not.
  if (listMenu_->isEmpty()) listMenu_->addAction(tr("（没有列表）"))->setEnabled(false);
}

// Offers the selected files to the session in one job, then sorts them into added and refused. Of
// 5 selected, say 1 has no player path and 3 of the other 4 are added: the box speaks of 2 and the
// result is 3.
int UnlistedMusicWindow::AddSelectedToList(ListId id) {
  // No such list, for instance because it was closed while the menu was open.
  if (session_.Model(id) == nullptr) return 0;
  NoCopyPrompts onPlayer;  // the files are in the player's Music folder: nothing is copied
  send::CopyAddPrompts prompts(onPlayer);
  std::vector<send::FileToAdd> offered;
  // Runs in step with `offered`: entry i is the table row of the i-th file offered. Rows refused
  // beforehand are in neither.
  std::vector<int> offeredRows;
  int refused = 0;
  for (int row : SelectedRows()) {
    if (const auto& playerPath = files_.PlayerPath(row)) {
      offered.emplace_back(*playerPath);
      offeredRows.push_back(row);
    } else {
      ++refused;
    }
  }
  const std::unique_ptr<send::AddJob> job =
      session_.AddFiles(id, std::move(offered), prompts, send::AddOrigin::kSingleFiles);
  const std::vector<AddFileResult>& each = job->Result().each;
  std::vector<fs::path> added;
  for (std::size_t i = 0; i < offeredRows.size(); ++i) {
    // The job may hold fewer results than files offered; a file without one counts as refused.
    if (i < each.size() && each[i].Added())
      added.push_back(files_.File(offeredRows[i]).path);
    else
      ++refused;
  }
  // The list is saved only if it gained something. The rows leave the table at once, without
  // waiting for the check that Refresh asks for.
  if (!added.empty()) {
    session_.SaveList(id);
    files_.RemoveFiles(added);
    Refresh();
  }
  if (refused > 0)
    ShowNotice(this, tr("添加到列表"),
               tr("有 %1 个文件未能加入列表。\n列表只收 MP3、WMA 和 OGG 文件，"
                  "文件名中也不能有列表无法保存的字符。")
                   .arg(refused));
  return static_cast<int>(added.size());
}

// Collects paths and sizes, asks once, and leaves to DeleteUnlistedFiles the decision on each
// file. The result counts only files really deleted; the rest come back as refused or failed and
// are named in one report.
int UnlistedMusicWindow::DeleteSelectedFromPlayer() {
  std::vector<fs::path> paths;
  std::uint64_t total = 0;
  for (int row : SelectedRows()) {
    paths.push_back(files_.File(row).path);
    total += files_.File(row).size;
  }
  if (paths.empty()) return 0;
  const QString question = tr("确定要从播放器删除选中的 %1 个文件（共 %2）吗？\n删除后无法恢复。")
                               .arg(static_cast<qulonglong>(paths.size()))
                               .arg(ByteSizeText(total));
  // The box runs an event loop: a check may refill the table meanwhile, so
  // the files were taken by path before it opened.
  if (!AskYesNo(this, tr("从播放器删除"), question)) return 0;
  if (!session_.ListsLoaded()) return 0;  // the player went while the question was open
  // Between batches the shell watch reads what the deletions told it, so
  // that its queue never overflows and the program's own deletions never
  // pass for changes it lost; the user's input waits till the end.
  const FileDeletionResult result = DeleteUnlistedFiles(
      session_, paths, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  files_.RemoveFiles(result.deleted);
  // A file refused because a list names it no longer belongs in this table, so its row goes too.
  // Files left for other reasons keep their rows until the next check.
  for (const RefusedDeletion& refused : result.refused)
    if (refused.refusal == DeletionRefusal::kListed) files_.RemoveFiles({refused.path});
  Refresh();
  // Told last, when the table already shows the outcome, as the box holds up this method until it
  // is closed.
  if (!result.refused.empty() || !result.failed.empty()) ShowError(this, tr("从播放器删除"), DeletionReport(result));
  return static_cast<int>(result.deleted.size());
}

void UnlistedMusicWindow::UpdateButtons() {
  // Deleting needs only a selection, while adding also needs at least one list to add to.
  const bool any = view_->selectionModel()->hasSelection();
  addButton_->setEnabled(any && session_.ListCount() > 0);
  deleteButton_->setEnabled(any);
}

}  // namespace decklist::gui
