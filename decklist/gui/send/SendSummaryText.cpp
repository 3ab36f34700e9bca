// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/send/SendSummaryText.h"

#include <QCoreApplication>
#include <array>
#include <utility>

#include "core/glance/ByteSize.h"
#include "core/text/QtAnsi.h"
#include "gui/common/WriteFailureText.h"
#include "platform/WriteFailure.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Turns the results of sending and importing into text for the user, without opening any window.
// DescribeSend counts the outcomes for the headline and asks OutcomeText for a line per file,
// which in turn asks FailureText about failed ones. DescribeImport builds on DescribeSend, adding
// the list's name and the playlist entries that led to no file. The two DescribeRefusal functions
// handle jobs that did not start, and the import one hands a refused send on to the other.
QString FileName(const std::filesystem::path& path) { return QString::fromStdString(path.filename().string()); }

// Why a file failed, in the window's words; the job's own (English) text
// only for a failure of no known kind.
QString FailureText(const send::SentFile& file) {
  // There is no default label, so the compiler can warn when a new failure kind has no text here.
  switch (file.failure) {
    case send::SendFailure::kSourceMissing:
      return QCoreApplication::translate("Decklist", "文件不存在");
    case send::SendFailure::kSourceNotAFile:
      return QCoreApplication::translate("Decklist", "不是普通文件");
    case send::SendFailure::kSourceUnreadable:
      return QCoreApplication::translate("Decklist", "无法读取原文件");
    case send::SendFailure::kNotMusic:
      return QCoreApplication::translate("Decklist", "不是播放器能播放或能转换的音乐文件");
    case send::SendFailure::kNoSpace:
      return WriteFailureText(platform::WriteFailure::NoSpace, file.systemError);
    case send::SendFailure::kWriteFailed:
      // A system error of 0 means no cause is known, so the text ends without one; EIO, for
      // instance, adds the input/output error after the colon.
      return file.systemError != 0
                 ? QCoreApplication::translate("Decklist", "无法写入播放器：") +
                       WriteFailureText(platform::WriteFailureOf(file.systemError), file.systemError)
                 : QCoreApplication::translate("Decklist", "无法写入播放器");
    case send::SendFailure::kOffPlayer:
      return QCoreApplication::translate("Decklist", "播放器上的这个位置通向播放器以外，未写入");
    case send::SendFailure::kTagsNotWritten:
      return QCoreApplication::translate("Decklist", "转换后的文件无法写入标签，已放弃");
    case send::SendFailure::kOther:
      break;
  }
  return QString::fromStdString(file.message);
}

// An empty result means there is nothing to tell, and DescribeSend then leaves the file out of the
// problems.
QString OutcomeText(const send::SentFile& file) {
  switch (file.outcome) {
    case send::SendOutcome::kCopied:
    case send::SendOutcome::kConverted:
    case send::SendOutcome::kReused:
      if (!file.renamed) return {};
      // Looked at only for a renamed file, and before the general text: a file both renamed and
      // shortened is told as too long, not as having impossible characters.
      if (file.shortened)
        return QCoreApplication::translate("Decklist", "原文件名太长，在播放器上名为“%1”")
            .arg(FromAnsi(file.playerPath.FileName()));
      return QCoreApplication::translate("Decklist", "原文件名含有播放器不能使用的字符，在播放器上名为“%1”")
          .arg(FromAnsi(file.playerPath.FileName()));
    case send::SendOutcome::kSkippedDeclined:
      return QCoreApplication::translate("Decklist", "未替换播放器上的同名文件，已跳过");
    case send::SendOutcome::kSkippedListed:
      // A repeat within the batch must not be called already listed, since the earlier copy may
      // itself have been declined or have failed.
      if (file.repeated) return QCoreApplication::translate("Decklist", "与本批中前面的文件相同，已跳过");
      return QCoreApplication::translate("Decklist", "列表中已有此曲目，已跳过");
    case send::SendOutcome::kCancelled:
      return QCoreApplication::translate("Decklist", "已取消");
    case send::SendOutcome::kFailed:
      break;
  }
  return QCoreApplication::translate("Decklist", "失败：") + FailureText(file);
}

QString ReasonText(desktop::UnresolvedReason reason) {
  using R = desktop::UnresolvedReason;
  // QT_TRANSLATE_NOOP only marks the texts for the translation tools, which lets the table be
  // constexpr; the translating happens at the lookup below, in the language then in use.
  static constexpr std::array<std::pair<R, const char*>, 8> kTexts{{
      {R::InvalidText, QT_TRANSLATE_NOOP("Decklist", "无法识别的文字")},
      {R::InvalidLocation, QT_TRANSLATE_NOOP("Decklist", "无效的地址")},
      {R::NoLocation, QT_TRANSLATE_NOOP("Decklist", "没有文件位置")},
      {R::NotLocal, QT_TRANSLATE_NOOP("Decklist", "不是本机文件")},
      {R::UnknownDrive, QT_TRANSLATE_NOOP("Decklist", "未知的驱动器")},
      {R::FileMissing, QT_TRANSLATE_NOOP("Decklist", "文件不存在")},
      {R::NotAFile, QT_TRANSLATE_NOOP("Decklist", "不是普通文件")},
      {R::Inaccessible, QT_TRANSLATE_NOOP("Decklist", "无法访问")},
  }};
  for (const auto& [key, text] : kTexts)
    if (key == reason) return QCoreApplication::translate("Decklist", text);
  // Reached for a reason that the table does not hold.
  return QCoreApplication::translate("Decklist", "无法读取");
}

}  // namespace

SummaryText DescribeSend(const send::SendSummary& summary) {
  SummaryText text;
  const std::size_t copied = summary.Count(send::SendOutcome::kCopied);
  const std::size_t converted = summary.Count(send::SendOutcome::kConverted);
  const std::size_t reused = summary.Count(send::SendOutcome::kReused);
  // The total is the sum of the three counts beside it, so 1 copied, 2 converted and 0 reused make
  // 3. Renamed files count too, although they also appear among the problems.
  text.headline = QCoreApplication::translate("Decklist", "已添加 %1 首：复制 %2 首，转换 %3 首，播放器上已有 %4 首。")
                      .arg(copied + converted + reused)
                      .arg(copied)
                      .arg(converted)
                      .arg(reused);
  if (summary.cancelled) text.headline += QCoreApplication::translate("Decklist", "传送已取消。");
  for (const send::SentFile& file : summary.files) {
    const QString problem = OutcomeText(file);
    if (!problem.isEmpty())
      text.problems << FileName(file.source) + QCoreApplication::translate("Decklist", "：") + problem;
  }
  return text;
}

SummaryText DescribeImport(const send::ImportSummary& summary) {
  SummaryText text = DescribeSend(summary.sent);
  // The name is filled in before the headline is joined on, so a "%1" inside a list's name is not
  // taken for a placeholder of the counts.
  text.headline = QCoreApplication::translate("Decklist", "列表“%1”：").arg(FromAnsi(summary.listName)) + text.headline;
  // Without a list in the summary the counts above could suggest a list that is not there, so this
  // is added.
  if (!summary.list) text.headline += QCoreApplication::translate("Decklist", "新列表未保留。");
  QStringList entries;
  // The entry's text and its reason go in through one arg call: in two calls, a "%3" within the
  // text would be replaced by the reason.
  for (const desktop::UnresolvedEntry& entry : summary.unresolved)
    entries << QCoreApplication::translate("Decklist", "第 %1 行 %2：%3")
                   .arg(entry.line)
                   .arg(QString::fromStdString(entry.text), ReasonText(entry.reason));
  // Entries that named no usable file come first, then the problems of the files that were sent.
  text.problems = entries + text.problems;
  return text;
}

// An empty string means the job was not refused: both started states fall out of the switch to it.
QString DescribeRefusal(const send::SendStart& start) {
  switch (start.status) {
    case send::SendStartStatus::kNotEnoughSpace:
      return QCoreApplication::translate("Decklist", "播放器空间不足：这些音乐约需 %1，播放器只剩 %2。")
          .arg(ByteSizeText(start.neededBytes), ByteSizeText(start.freeBytes));
    case send::SendStartStatus::kSpaceUnknown:
      return QCoreApplication::translate("Decklist", "无法得知播放器的剩余空间。");
    case send::SendStartStatus::kNoPlayer:
      return QCoreApplication::translate("Decklist", "请连接好您的Korvex Tunelet设备！");
    case send::SendStartStatus::kListGone:
      return QCoreApplication::translate("Decklist", "目标列表已不存在。");
    case send::SendStartStatus::kCancelled:
      return QCoreApplication::translate("Decklist", "传送已取消。");
    case send::SendStartStatus::kStarted:
    case send::SendStartStatus::kAlreadyStarted:
      break;
  }
  return {};
}

QString DescribeRefusal(const send::ImportStart& start) {
  switch (start.status) {
    case send::ImportStartStatus::kUnreadable:
      return QCoreApplication::translate("Decklist", "无法读取这个播放列表文件。");
    case send::ImportStartStatus::kNoPlayer:
      return QCoreApplication::translate("Decklist", "请连接好您的Korvex Tunelet设备！");
    case send::ImportStartStatus::kNoListName:
      return QCoreApplication::translate("Decklist", "这个名称不能用作播放器上的列表名。");
    case send::ImportStartStatus::kNameTaken:
      return QCoreApplication::translate("Decklist", "相同名称的列表文件已经存在！");
    case send::ImportStartStatus::kCreateFailed:
      return QCoreApplication::translate("Decklist", "无法在播放器上创建新列表。");
    case send::ImportStartStatus::kSendRefused:
      // Here the import itself was fine but its batch was refused, so the reason, such as too
      // little space, is in the nested start.
      return DescribeRefusal(start.send);
    case send::ImportStartStatus::kCancelled:
      return QCoreApplication::translate("Decklist", "导入已取消。");
    case send::ImportStartStatus::kStarted:
    case send::ImportStartStatus::kAlreadyStarted:
      break;
  }
  return {};
}

}  // namespace decklist::gui
