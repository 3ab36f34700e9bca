// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/glance/ConfirmAndRemoveMissingRows.h"

#include <QCoreApplication>

#include "core/glance/MissingMarks.h"
#include "core/text/QtAnsi.h"
#include "gui/common/Notice.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Counts the list's missing rows afresh, asks about them, and then lets RemoveMissingRows decide
// again what goes, so the number returned may differ from the one in the question.
int ConfirmAndRemoveMissingRows(QWidget* owner, PlayerSession& session, ListId id) {
  const M3uFileInfo* info = session.Info(id);
  if (info == nullptr) return 0;
  const QString caption = QCoreApplication::translate("Decklist", "清除无效条目");
  // The name is turned into a QString of its own here, so `info` is not needed once the recheck
  // starts.
  const QString name = FromAnsi(info->Name);
  const int missing = RecheckMissingRows(session, id);
  if (missing == 0) {
    ShowNotice(owner, caption, QCoreApplication::translate("Decklist", "列表“%1”中没有无效条目。").arg(name));
    return 0;
  }
  if (!AskYesNo(owner, caption,
                QCoreApplication::translate(
                    "Decklist", "列表“%1”中有 %2 个条目的文件已不在播放器上。\n要把这些条目从列表中清除吗？")
                    .arg(name)
                    .arg(missing)))
    return 0;
  // The box ran an event loop: the list may have gone, or files come back.
  const int removed = RemoveMissingRows(session, id);
  // A list that lost no rows is not saved.
  if (removed > 0) session.SaveList(id);
  return removed;
}

}  // namespace decklist::gui
