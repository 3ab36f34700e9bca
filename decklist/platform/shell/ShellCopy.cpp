/*
 * Copies one file on behalf of a window, asking and reporting on the way. Both paths are resolved
 * to native ones and the source is checked; then a missing folder and an existing destination are
 * put to the user, and only after that CopyFileReplacing runs. It works on the calling thread, so
 * the progress window lives on the processEvents calls between chunks. Failures end in CopyFailed,
 * while a declined question or a cancel returns false without a message.
 */
#include "ShellCopy.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <platform/DriveTable.h>

#include "CopyJob.h"
#include "QtAnsi.h"

namespace decklist::shell {
namespace {

// The bar counts thousandths, since its int range could not hold the byte count of a large file.
constexpr int kProgressSteps = 1000;

QString NativeName(const std::filesystem::path& path) { return QString::fromStdString(path.filename().string()); }

// Yes is the default button; closing the box without choosing it counts as No.
bool AskYesNo(QWidget* owner, const QString& caption, const QString& text) {
  return QMessageBox::question(owner, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

// The reasons a copy to the player usually fails, in the interface's language.
struct ErrorReason {
  int error;
  const char* text;
};
// EISDIR is worded for the destination and EINVAL for the source, which is how
// CopyFileWithProgress uses them.
constexpr std::array kErrorReasons{
    ErrorReason{ENOENT, "找不到文件或文件夹。"},
    ErrorReason{ENOSPC, "磁盘空间不足。"},
    ErrorReason{EACCES, "拒绝访问。"},
    ErrorReason{EPERM, "拒绝访问。"},
    ErrorReason{EROFS, "磁盘处于写保护状态。"},
    ErrorReason{EIO, "设备出错，可能已被移除。"},
    ErrorReason{ENODEV, "设备已被移除。"},
    ErrorReason{EISDIR, "目标是一个文件夹。"},
    ErrorReason{EINVAL, "源不是一个普通文件。"},
    ErrorReason{ENAMETOOLONG, "文件名太长。"},
};

QString ErrorText(int error) {
  for (const auto& reason : kErrorReasons)
    if (reason.error == error) return QString::fromUtf8(reason.text);
  return QString::fromLocal8Bit(std::strerror(error));
}

// The error box; `sourceAnsi` is named as the caller gave it.
bool CopyFailed(QWidget* owner, const std::string& sourceAnsi, int error) {
  // Both values go into one arg call, so a "%2" within the file name is not taken for the second
  // placeholder.
  QMessageBox::critical(owner, QStringLiteral("复制文件时出错"),
                        QStringLiteral("无法复制“%1”：%2").arg(FromAnsi(sourceAnsi), ErrorText(error)));
  return false;
}

// Asks before the destination's folder is created; false when declined or
// when it could not be made.
bool EnsureFolder(QWidget* owner, const std::string& sourceAnsi, const std::filesystem::path& folder) {
  std::error_code ec;
  // With the error_code form, a folder that cannot be examined counts as missing instead of
  // throwing.
  if (std::filesystem::is_directory(folder, ec)) return true;
  if (!AskYesNo(owner, QStringLiteral("确认创建文件夹"),
                QStringLiteral("目标文件夹“%1”不存在。\n是否创建该文件夹？").arg(NativeName(folder))))
    return false;
  std::filesystem::create_directories(folder, ec);
  if (ec) return CopyFailed(owner, sourceAnsi, ec.value());
  return true;
}

}  // namespace

bool CopyFileWithProgress(QWidget* owner, const std::string& sourceAnsi, const std::string& destinationAnsi,
                          const QString& progressTitle) {
  const auto source = platform::ResolveAnsiPath(sourceAnsi);
  const auto destination = platform::ResolveAnsiPath(destinationAnsi);
  if (!source || !destination || source->empty() || destination->empty() || !destination->has_filename())
    return CopyFailed(owner, sourceAnsi, ENOENT);

  std::error_code ec;
  if (!std::filesystem::exists(*source, ec)) return CopyFailed(owner, sourceAnsi, ENOENT);
  if (!std::filesystem::is_regular_file(*source, ec)) return CopyFailed(owner, sourceAnsi, EINVAL);
  // Comes after the source checks, so no folder is created for a copy that cannot start.
  if (!EnsureFolder(owner, sourceAnsi, destination->parent_path())) return false;
  if (std::filesystem::exists(*destination, ec)) {
    if (std::filesystem::is_directory(*destination, ec)) return CopyFailed(owner, sourceAnsi, EISDIR);
    if (!AskYesNo(owner, QStringLiteral("确认文件替换"),
                  QStringLiteral("此文件夹已经包含一个名为“%1”的文件。\n是否用新文件替换它？")
                      .arg(NativeName(*destination))))
      return false;
  }

  // The progress window names no files, as the simple-progress shell copy.
  QProgressDialog window(owner);
  window.setWindowTitle(progressTitle);
  window.setLabelText(QString());
  window.setCancelButtonText(QStringLiteral("取消"));
  window.setRange(0, kProgressSteps);
  window.setWindowModality(Qt::WindowModal);
  window.setMinimumDuration(0);
  // Otherwise the dialog would reset and hide itself at the last step, while Commit still has to
  // run.
  window.setAutoClose(false);
  window.setAutoReset(false);
  window.show();
  QCoreApplication::processEvents();

  const CopyResult result = CopyFileReplacing(*source, *destination, [&window](int64_t copied, int64_t total) {
    // The first chunk of 262144 bytes of a 4 MiB file gives 262144 * 1000 / 4194304 = 62. The test
    // avoids a division by zero, and the min below holds the bar at its end if the source grows.
    const int64_t step = total > 0 ? copied * kProgressSteps / total : kProgressSteps;
    window.setValue(static_cast<int>(std::min<int64_t>(step, kProgressSteps)));
    // Lets a click on the cancel button arrive. As the callback also runs after the last chunk, a
    // cancel there still drops the copy before Commit.
    QCoreApplication::processEvents();
    return !window.wasCanceled();
  });
  window.close();

  switch (result.outcome) {
    case CopyOutcome::Done:
      return true;
    case CopyOutcome::Cancelled:
      return false;
    case CopyOutcome::Failed:
      break;
  }
  return CopyFailed(owner, sourceAnsi, result.error);
}

}  // namespace decklist::shell
