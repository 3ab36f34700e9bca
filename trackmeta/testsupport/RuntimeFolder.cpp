// SPDX-License-Identifier: GPL-3.0-or-later
#include "trackmeta/testsupport/RuntimeFolder.h"

#include "platform/MessageBox.h"

namespace trackmeta::wma::testing {

// Sets up a library copy in a temporary folder with an optional runtime beside it, starts a
// session on it and records the message boxes shown from then on.
std::filesystem::path RuntimeLibrary() { return WMVCORE_LIBRARY_PATH; }

namespace {
const char* const kRuntimeFileName = "libWMVCORE.so.1";
}

RuntimeFolder::RuntimeFolder(const std::filesystem::path& runtime) {
  if (!runtime.empty()) std::filesystem::copy_file(runtime, dir_.Path() / kRuntimeFileName);
  library_ = std::make_unique<trackmeta::testing::TrackMetaLibrary>(dir_.Path());
  session_ = std::make_unique<trackmeta::testing::TrackMetaSession>(*library_);
  // The hook captures this object, so the destructor must clear it before boxes_ goes away.
  platform::SetMessageBoxHook([this](std::string_view text, std::string_view caption, unsigned flags) {
    boxes_.push_back({std::string(text), std::string(caption), flags});
    return 1;
  });
}

RuntimeFolder::~RuntimeFolder() { platform::SetMessageBoxHook(nullptr); }

void RuntimeFolder::RemoveRuntime() { std::filesystem::remove(dir_.Path() / kRuntimeFileName); }

// Without an overwrite option copy_file throws if a runtime is already there, so call
// RemoveRuntime first.
void RuntimeFolder::InstallRuntime(const std::filesystem::path& runtime) {
  std::filesystem::copy_file(runtime, dir_.Path() / kRuntimeFileName);
}

}  // namespace trackmeta::wma::testing
