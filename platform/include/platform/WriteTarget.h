// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a write to an ANSI path on a mapped drive lands on that drive. The
// text of a drive path never leads off it (ResolveAnsiPath), but a symbolic
// link on the drive can lead anywhere; the program asks before it writes a
// file there and tells the user when the answer is no. Reading through such
// links stays allowed.
//
// This answers for the file system as it is when asked: a link made between
// the question and the write is not seen.
#include <filesystem>
#include <string_view>

namespace platform {

enum class WritePlace {
  InsideDrive,   // the file, or the folder it would be created in, is on the drive
  OutsideDrive,  // a symbolic link on the way leads off the drive
  NotOnDrive,    // the path names no drive letter: there is no drive to stay on
  UnknownDrive,  // the letter is not mapped, or its drive is not present
  Error,         // the text is not GBK, or the file system cannot say (`error`)
};

struct WriteTarget {
  WritePlace place = WritePlace::Error;
  // Where the write would land, every link followed; set for InsideDrive and
  // OutsideDrive.
  std::filesystem::path realPath;
  int error = 0;  // errno for Error: EILSEQ, ELOOP, EACCES, ...
};

// Follows every symbolic link of the path, the file's own included; for a
// file or folders that do not exist yet, the nearest existing folder stands
// for them, and a dangling link counts where it points.
WriteTarget CheckWriteTarget(std::string_view ansiPath);

}  // namespace platform
