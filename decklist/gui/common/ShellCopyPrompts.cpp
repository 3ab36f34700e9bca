// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/ShellCopyPrompts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressDialog>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "core/text/QtAnsi.h"
#include "gui/common/Notice.h"
#include "infra/copy/CopyJob.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// Asks the questions of a copy, runs its progress window and words its failures. CopyStarted
// builds and shows the window, CopyProgress moves the bar and answers whether the copy may go on,
// and CopyFinished takes the window down. They share progress_, a guarded pointer that turns null
// when the window is destroyed elsewhere. Failure texts are looked up by error number and side
// together.
constexpr int kProgressSteps = 1000;
constexpr int kProgressWidth = 520;
constexpr int kPathWidth = kProgressWidth - 40;

// The reasons a copy to the player usually fails, in the interface's
// language, told apart by the side that failed.
struct ErrorReason {
  int error;
  CopySide side;
  const char* text;
};
// The side is part of the key: ENOENT means a lost source file on one side and a vanished target
// on the other. The texts are only marked for translation here; ErrorText translates them at
// lookup.
constexpr std::array kErrorReasons{
    ErrorReason{ENOENT, CopySide::kSource, QT_TRANSLATE_NOOP("Decklist", "找不到源文件。")},
    ErrorReason{ENOENT, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "目标位置不存在，播放器可能已被拔出。")},
    ErrorReason{ENOSPC, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "磁盘空间不足。")},
    ErrorReason{EACCES, CopySide::kSource, QT_TRANSLATE_NOOP("Decklist", "拒绝访问源文件。")},
    ErrorReason{EACCES, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "拒绝访问目标位置。")},
    ErrorReason{EPERM, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "拒绝访问目标位置。")},
    ErrorReason{EROFS, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "磁盘处于写保护状态。")},
    ErrorReason{EIO, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "设备出错，可能已被移除。")},
    ErrorReason{ENODEV, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "设备已被移除。")},
    ErrorReason{EISDIR, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "目标是一个文件夹。")},
    ErrorReason{EINVAL, CopySide::kSource, QT_TRANSLATE_NOOP("Decklist", "源不是一个普通文件。")},
    ErrorReason{shell::kSourceChangedError, CopySide::kSource, QT_TRANSLATE_NOOP("Decklist", "源文件在复制过程中被改动。")},
    ErrorReason{EINVAL, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "目标不是一个普通文件。")},
    ErrorReason{EXDEV, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "目标位于播放器之外。")},
    ErrorReason{ENAMETOOLONG, CopySide::kDestination, QT_TRANSLATE_NOOP("Decklist", "文件名太长。")},
};

QString ErrorText(int error, CopySide side) {
  for (const auto& reason : kErrorReasons)
    if (reason.error == error && reason.side == side) return QCoreApplication::translate("Decklist", reason.text);
  // A pair without an entry, such as ENOSPC on the source side, gets the system's text, which is
  // read in the locale's encoding.
  return QString::fromLocal8Bit(std::strerror(error));
}

QString Elided(const QFontMetrics& metrics, const QString& text) {
  return metrics.elidedText(text, Qt::ElideMiddle, kPathWidth);
}

}  // namespace

// Takes down a window still open when the prompts go; in a destructor the virtual call runs this
// class's own version.
ShellCopyPrompts::~ShellCopyPrompts() { CopyFinished(); }

bool ShellCopyPrompts::ConfirmCreateFolder(const std::string& folderName) {
  return AskYesNo(owner_, QCoreApplication::translate("Decklist", "确认创建文件夹"),
                  QCoreApplication::translate("Decklist", "目标文件夹“%1”不存在。\n是否创建该文件夹？")
                      .arg(QString::fromStdString(folderName)));
}

bool ShellCopyPrompts::ConfirmReplace(const std::string& fileName) {
  return AskYesNo(owner_, QCoreApplication::translate("Decklist", "确认文件替换"),
                  QCoreApplication::translate("Decklist", "此文件夹已经包含一个名为“%1”的文件。\n是否用新文件替换它？")
                      .arg(QString::fromStdString(fileName)));
}

void ShellCopyPrompts::CopyStarted(const std::string& sourceNative, const AnsiPath& destination) {
  // A window left from an earlier copy goes first, or progress_ would lose track of it below.
  CopyFinished();
  auto* window = new QProgressDialog(owner_);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->setWindowTitle(CopyTitle(sourceNative, destination));
  // A title as long as two paths is cut by any window manager: the window
  // names both files again, each shortened in its middle to fit.
  const QFontMetrics metrics(window->font());
  // Passing both paths to one arg() call fills the two places in a single pass, so a "%2" inside
  // the source path is not taken for a placeholder.
  window->setLabelText(QCoreApplication::translate("Decklist", "从：%1\n到：%2")
                           .arg(Elided(metrics, QString::fromStdString(sourceNative)),
                                Elided(metrics, FromAnsi(destination))));
  if (auto* label = window->findChild<QLabel*>()) label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  window->setCancelButtonText(QCoreApplication::translate("Decklist", "取消"));
  window->setRange(0, kProgressSteps);
  window->setWindowModality(Qt::WindowModal);
  window->setMinimumDuration(0);
  // On reaching its maximum the dialog would otherwise reset and hide itself; it has to stay until
  // CopyFinished.
  window->setAutoClose(false);
  window->setAutoReset(false);
  window->setMinimumWidth(kProgressWidth);
  window->show();
  progress_ = window;
  QCoreApplication::processEvents();
}

bool ShellCopyPrompts::CopyProgress(int64_t copied, int64_t total) {
  // Its window went or was cancelled: the copy stops, and the window does
  // not show again for this last step.
  if (progress_.isNull() || progress_->wasCanceled()) return false;
  // Multiplying before dividing keeps the fraction: 250 of 2000 bytes gives 250 * 1000 / 2000 =
  // step 125. A total of 0 counts as complete and avoids a division by zero; the clamp holds the
  // bar at 1000 if more than the total is reported.
  const int64_t step = total > 0 ? copied * kProgressSteps / total : kProgressSteps;
  progress_->setValue(static_cast<int>(std::clamp<int64_t>(step, 0, kProgressSteps)));
  QCoreApplication::processEvents();
  // Handling events may have cancelled or destroyed the window, so both are checked again.
  return !progress_.isNull() && !progress_->wasCanceled();
}

void ShellCopyPrompts::CopyFinished() {
  if (progress_.isNull()) return;
  progress_->close();
  // Deletion waits for the event loop, so the window does not vanish under a handler of its own
  // still on the stack; clearing the pointer makes ProgressWindow() null at once.
  progress_->deleteLater();
  progress_.clear();
}

QString CopyTitle(const std::string& sourceNative, const AnsiPath& destination) {
  return QCoreApplication::translate("Decklist", "从  ") + QString::fromStdString(sourceNative) +
         QCoreApplication::translate("Decklist", "  到  ") + FromAnsi(destination);
}

QString CopyFailureText(const QString& source, const CopyToPlayerResult& result) {
  return QCoreApplication::translate("Decklist", "无法复制“%1”：%2").arg(source, ErrorText(result.error, result.side));
}

void ShowCopyFailure(QWidget* owner, const QString& source, const CopyToPlayerResult& result) {
  ShowError(owner, QCoreApplication::translate("Decklist", "复制文件时出错"), CopyFailureText(source, result));
}

}  // namespace decklist::gui
