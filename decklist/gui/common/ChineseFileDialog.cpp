// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/ChineseFileDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTimer>
#include <QTreeView>
#include "gui/GuiNamespace.h"

namespace decklist::gui {
namespace {

// The detail view's columns as QFileSystemModel numbers them.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// Texts of the listing that the file system model takes from the system's
// locale or from untranslated sources, given in the interface's language.
class ChineseListing : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
      return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
      case kSizeColumn:
        return info.isDir() ? QString() : interface_.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
      case kTypeColumn:
        if (info.isDir()) return QCoreApplication::translate("Decklist", "文件夹");
        return info.suffix().isEmpty() ? QCoreApplication::translate("Decklist", "文件")
                                       : info.suffix().toUpper() + QCoreApplication::translate("Decklist", " 文件");
      case kDateColumn:
        return interface_.toString(info.lastModified(), QStringLiteral("yyyy/M/d H:mm"));
      default:
        return QIdentityProxyModel::data(index, role);
    }
  }

 private:
  const QLocale interface_;  // the default locale: the interface's
};

}  // namespace

void UseChineseListing(QFileDialog& dialog) {
  dialog.setLocale(QLocale());
  dialog.setProxyModel(new ChineseListing(&dialog));
  auto* files = dialog.findChild<QFileSystemModel*>();
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (files == nullptr || view == nullptr) return;
  // Once a folder is read, the size, type and date columns take the width
  // of their longest text; the name column keeps the rest.
  QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
    QTimer::singleShot(0, view, [view] {
      for (const int column : {kSizeColumn, kTypeColumn, kDateColumn}) view->resizeColumnToContents(column);
    });
  });
}

}  // namespace decklist::gui
