// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the dialog tests share: the cells of a list's rows (the tags as the
// tag library reads them and ways to make a save fail come from the core's
// test support).
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/tags/TrackMetaEditor.h"
#include "core/tracks/TrackRow.h"
#include "core/testsupport/SaveObstacles.h"
#include "gui/GuiNamespace.h"

namespace decklist::gui::testing {

// Every cell of a row, as its list shows it (GBK).
std::array<std::string, kTrackColumnCount> Cells(const TrackRow& row);

}  // namespace decklist::gui::testing
