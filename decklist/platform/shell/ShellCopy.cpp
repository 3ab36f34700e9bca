#include "ShellCopy.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <platform/DriveTable.h>

#include "CopyJob.h"

namespace decklist::shell {
namespace {

constexpr int kProgressSteps = 1000;

QString NativeName(const std::filesystem::path& path) { return QString::fromStdString(path.filename().string()); }

bool AskYesNo(QWidget* owner, const QString& caption, const QString& text) {
  return QMessageBox::question(owner, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

bool CopyFailed(QWidget* owner, const std::filesystem::path& source, const QString& reason) {
  QMessageBox::critical(owner, QStringLiteral("复制文件时出错"),
                        QStringLiteral("无法复制“%1”：%2").arg(NativeName(source), reason));
  return false;
}

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Asks before the destination's folder is created; false when declined or
// when it could not be made.
bool EnsureFolder(QWidget* owner, const std::filesystem::path& source, const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  if (!AskYesNo(owner, QStringLiteral("确认创建文件夹"),
                QStringLiteral("目标文件夹“%1”不存在。\n是否创建该文件夹？").arg(NativeName(folder))))
    return false;
  std::filesystem::create_directories(folder, ec);
  if (ec) return CopyFailed(owner, source, ErrorText(ec.value()));
  return true;
}

}  // namespace

bool CopyFileWithProgress(QWidget* owner, const std::string& sourceAnsi, const std::string& destinationAnsi,
                          const QString& progressTitle) {
  const auto source = platform::ResolveAnsiPath(sourceAnsi);
  const auto destination = platform::ResolveAnsiPath(destinationAnsi);
  if (!source || !destination || source->empty() || destination->empty() || !destination->has_filename())
    return CopyFailed(owner, source.value_or(std::filesystem::path()), ErrorText(ENOENT));

  std::error_code ec;
  if (!std::filesystem::exists(*source, ec)) return CopyFailed(owner, *source, ErrorText(ENOENT));
  if (!std::filesystem::is_regular_file(*source, ec)) return CopyFailed(owner, *source, ErrorText(EINVAL));
  if (!EnsureFolder(owner, *source, destination->parent_path())) return false;
  if (std::filesystem::exists(*destination, ec)) {
    if (std::filesystem::is_directory(*destination, ec)) return CopyFailed(owner, *source, ErrorText(EISDIR));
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
  window.setAutoClose(false);
  window.setAutoReset(false);
  window.show();
  QCoreApplication::processEvents();

  const CopyResult result = CopyFileReplacing(*source, *destination, [&window](int64_t copied, int64_t total) {
    const int64_t step = total > 0 ? copied * kProgressSteps / total : kProgressSteps;
    window.setValue(static_cast<int>(std::min<int64_t>(step, kProgressSteps)));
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
  return CopyFailed(owner, *source, ErrorText(result.error));
}

}  // namespace decklist::shell
