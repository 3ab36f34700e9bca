// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/WriteFailureText.h"

#include <QCoreApplication>
#include <cstring>
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// Picks a translated sentence by the cause of the failure. Other leaves the switch for the
// system's text, the one place where systemError is used; with no default label, a compiler can
// warn of a cause that has no case.
QString WriteFailureText(platform::WriteFailure cause, int systemError) {
  switch (cause) {
    case platform::WriteFailure::ReadOnly:
      return QCoreApplication::translate("Decklist", "文件或播放器是只读的。");
    case platform::WriteFailure::NoSpace:
      return QCoreApplication::translate("Decklist", "设备上没有空间。");
    case platform::WriteFailure::DeviceError:
      return QCoreApplication::translate("Decklist", "输入/输出错误。");
    case platform::WriteFailure::Gone:
      return QCoreApplication::translate("Decklist", "播放器或文件所在的文件夹已不在。");
    case platform::WriteFailure::Other:
      break;
  }
  return QString::fromLocal8Bit(std::strerror(systemError));
}

}  // namespace decklist::gui
