// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one decision of how files the user adds from the computer reach a
// list: a lone desktop playlist dropped on a list is imported as a new list;
// a batch holding any file the player cannot play, or one whose name the
// player cannot hold, is sent as one batch (converted and copied, with
// progress and a summary that tells of every name changed); otherwise each
// file is added in turn (copied into Music unless it is on the player already).
#include <filesystem>
#include <vector>
#include "core/CoreNamespace.h"

namespace decklist::core::send {

enum class AddRoute { kAddEach, kImportPlaylist, kSendBatch };
// Where the files come from: a drop takes a desktop playlist, the file
// dialog offers music only.
enum class AddOrigin { kDrop, kFileDialog };

AddRoute ChooseAddRoute(const std::vector<std::filesystem::path>& files, AddOrigin origin);

}  // namespace decklist::core::send
