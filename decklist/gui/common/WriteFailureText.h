// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be written, as a line for a message box.
#include <QString>

#include "platform/WriteFailure.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui {

// "设备上没有空间。", "输入/输出错误。" and so on; for another refusal the
// system's own text for `systemError`.
QString WriteFailureText(platform::WriteFailure cause, int systemError);

}  // namespace decklist::gui
