// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

#include <platform/DriveTable.h>
#include "gui/GuiNamespace.h"

namespace decklist::gui::shell {

bool OpenWithShell(const std::string& pathAnsi) {
  const auto native = platform::ResolveAnsiPath(pathAnsi);
  if (!native) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(native->string())));
}

}  // namespace decklist::gui::shell
