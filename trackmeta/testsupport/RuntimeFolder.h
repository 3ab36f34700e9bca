// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private copy of libTrackMeta.so in a temporary folder, with whatever
// runtime the test puts beside it, initialised for the test's length, and
// the message boxes it shows.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "trackmeta/testsupport/TrackMetaLibrary.h"
#include "testsupport/TempDir.h"

namespace trackmeta::wma::testing {

// The built runtime, libWMVCORE.so.
std::filesystem::path RuntimeLibrary();

struct ShownBox {
  std::string text;
  std::string caption;
  unsigned flags = 0;
};

class RuntimeFolder {
 public:
  // `runtime`: the file copied in as libWMVCORE.so.1; empty for none.
  explicit RuntimeFolder(const std::filesystem::path& runtime);
  ~RuntimeFolder();

  trackmeta::testing::TrackMetaLibrary& Library() { return *library_; }
  void RemoveRuntime();
  void InstallRuntime(const std::filesystem::path& runtime);
  const std::vector<ShownBox>& Boxes() const { return boxes_; }

 private:
  testsupport::TempDir dir_;
  std::unique_ptr<trackmeta::testing::TrackMetaLibrary> library_;
  std::unique_ptr<trackmeta::testing::TrackMetaSession> session_;
  std::vector<ShownBox> boxes_;
};

}  // namespace trackmeta::wma::testing
