// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

#include "gui/GuiNamespace.h"

namespace decklist::gui::shell {

// Resolves the ANSI path to its native form and hands that to the desktop as a file URL, giving up
// if unresolved.
bool OpenWithShell(const AnsiPath& path) {
  const auto native = path.ToNative();
  if (!native) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(native->string())));
}

}  // namespace decklist::gui::shell
