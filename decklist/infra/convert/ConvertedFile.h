// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A finished conversion not yet under its final name: complete and flushed
// to the device, in a hidden temporary file beside the destination that
// ends with the output's extension (so that a tag editor choosing its
// format by extension takes it), locked against a cleaner of leftovers.
// The caller may write into it (the tags), then Commit puts it in place.
// One that goes away uncommitted removes its file, so a track appears
// complete or not at all.
#include <filesystem>

#include "infra/convert/ConversionResult.h"

namespace decklist::infra::convert {

class ConvertedFile {
 public:
  // Takes over `lockedDescriptor`, the temporary file's, open and locked.
  ConvertedFile(std::filesystem::path temporary, int lockedDescriptor, std::filesystem::path destination,
                bool overwrite);
  ~ConvertedFile();
  ConvertedFile(const ConvertedFile&) = delete;
  ConvertedFile& operator=(const ConvertedFile&) = delete;

  const std::filesystem::path& TemporaryPath() const { return temporary_; }
  const std::filesystem::path& Destination() const { return destination_; }
  bool Committed() const { return committed_; }

  // Syncs the temporary file again (whatever wrote into it since), renames
  // it onto the destination (an existing file there is replaced only when
  // the conversion was told to overwrite, else DestinationExists) and syncs
  // the folder. On failure the temporary file is removed. Runs once.
  ConversionResult Commit();
  // Removes the temporary file now.
  void Discard();

 private:
  // Syncs what the temporary name leads to now, locked: a tag editor may
  // have replaced the converter's file by a rename.
  void SyncAndLockByName();
  void RenameOntoDestination();
  void CloseDescriptors();
  void SyncFolder();

  std::filesystem::path temporary_;
  std::filesystem::path destination_;
  int converted_ = -1;  // the converter's file
  int named_ = -1;      // what the name leads to at the commit, when another file
  bool overwrite_ = false;
  bool committed_ = false;
  bool discarded_ = false;
};

// A converted `result` with its output committed (the commit's failure if
// that fails); any other result as it is.
ConversionResult CommitConverted(ConversionResult result);

}  // namespace decklist::infra::convert
