// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's temporary files: one naming rule and one lock for every file
// written beside its destination before it takes its final name (a saved
// list or tag, a copied or converted track). A temporary is created
// exclusively, never through a link, and holds an exclusive flock for as long
// as its descriptor is open. A process that dies releases that lock, so a
// temporary nobody holds is a leftover that may be removed; one that another
// running copy is writing is never touched.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace platform {

enum class TemporaryKind {
  Save,        // ".~tm…": a file rewritten or copied into place
  Conversion,  // ".~cv…": a track being converted
};

// Creates a temporary file in `folder` ("." for an empty path), opened with
// `accessFlags` (O_RDWR or O_WRONLY) and created with `mode` less the umask,
// and locks it. Returns its descriptor, with `created` set to its path, or -1
// with errno telling why. A non-empty `extension` ("mp3", without the dot)
// ends the name, for a file that a tag editor choosing its format by
// extension must open.
int CreateLockedTemporary(const std::filesystem::path& folder, TemporaryKind kind, int accessFlags, mode_t mode,
                          std::filesystem::path& created, std::string_view extension = {});

// True for a name the rule above gives: ".~tm" or ".~cv" and six to eight
// ASCII letters or digits (earlier versions used six, of both cases), then
// perhaps "." and an extension of one to four of them.
bool IsTemporaryFileName(std::string_view fileName);

enum class TemporarySearch { FolderOnly, WithSubfolders };

// Removes the leftovers in `folder`: regular files named by the rule that no
// process holds locked. Links are neither followed nor removed; with
// WithSubfolders the search goes down real sub-folders only. Unreadable
// folders are passed over. Returns how many files went.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder, TemporarySearch search);

}  // namespace platform
