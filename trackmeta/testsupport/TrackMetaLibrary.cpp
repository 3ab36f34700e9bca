// SPDX-License-Identifier: GPL-3.0-or-later
#include "trackmeta/testsupport/TrackMetaLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace trackmeta::testing {

namespace {

// Loads the built library, or a copy of it, with dlopen and binds its exports by name to function
// pointers that tests call like methods. Both constructors go through Load, which passes each name
// to Resolve. A missing library or export is recorded as a test failure instead of being thrown,
// so construction still completes.
template <typename F>
void Resolve(void* handle, const char* name, F*& target) {
  target = reinterpret_cast<F*>(dlsym(handle, name));
  if (target == nullptr) ADD_FAILURE() << "export missing: " << name;
}

}  // namespace

std::filesystem::path TrackMetaLibrary::BuiltPath() { return TRACKMETA_LIBRARY_PATH; }

TrackMetaLibrary::TrackMetaLibrary() { Load(BuiltPath()); }

TrackMetaLibrary::TrackMetaLibrary(const std::filesystem::path& folder) {
  const auto copy = folder / BuiltPath().filename();
  // A copy is a different file to dlopen, so it is loaded apart from the built library;
  // overwriting lets a folder be used again.
  std::filesystem::copy_file(BuiltPath(), copy, std::filesystem::copy_options::overwrite_existing);
  Load(copy);
}

void TrackMetaLibrary::Load(const std::filesystem::path& file) {
  // RTLD_NOW makes unresolved functions fail here rather than at a later call, and RTLD_LOCAL
  // keeps these exports from satisfying symbols of libraries loaded afterwards.
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    ADD_FAILURE() << "dlopen failed: " << dlerror();
    return;
  }
  Resolve(handle_, "DllEnterPoint", DllEnterPoint);
  Resolve(handle_, "OpenMusicFile", OpenMusicFile);
  Resolve(handle_, "SaveMusicFile", SaveMusicFile);
  Resolve(handle_, "GetMusic_Title", GetMusic_Title);
  Resolve(handle_, "SetMusic_Title", SetMusic_Title);
  Resolve(handle_, "GetMusic_Artist", GetMusic_Artist);
  Resolve(handle_, "SetMusic_Artist", SetMusic_Artist);
  Resolve(handle_, "GetMusic_Album", GetMusic_Album);
  Resolve(handle_, "SetMusic_Album", SetMusic_Album);
  Resolve(handle_, "GetMusic_Track", GetMusic_Track);
  Resolve(handle_, "SetMusic_Track", SetMusic_Track);
  Resolve(handle_, "GetMusic_Duration", GetMusic_Duration);
  Resolve(handle_, "GetMusic_BitRate", GetMusic_BitRate);
  Resolve(handle_, "GetMusic_SampleRate", GetMusic_SampleRate);
  Resolve(handle_, "GetMusic_Channels", GetMusic_Channels);
  Resolve(handle_, "GetMusic_LastError", GetMusic_LastError);
}

// Built on the first call and the same object from then on, so state left in the library by one
// test is still there for the next.
TrackMetaLibrary& TrackMetaLibrary::Shared() {
  static TrackMetaLibrary library;
  return library;
}

TrackMetaLibrary::~TrackMetaLibrary() {
  // The handle is null after a failed load. The resolved pointers must not be called once it is
  // closed.
  if (handle_ != nullptr) dlclose(handle_);
}

}  // namespace trackmeta::testing
