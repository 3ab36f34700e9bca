// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libTrackMeta.so opened with dlopen and its exports resolved by name.
#include <cstdint>
#include <filesystem>
#include <string>

#include "testsupport/TempDir.h"

namespace trackmeta::testing {

class TrackMetaLibrary {
 public:
  // The library as built. State is shared by every user in the process.
  TrackMetaLibrary();
  // A private copy of the library file loaded from `folder`, with state of
  // its own; modules it loads at run time are looked for in that folder.
  explicit TrackMetaLibrary(const std::filesystem::path& folder);
  ~TrackMetaLibrary();
  TrackMetaLibrary(const TrackMetaLibrary&) = delete;
  TrackMetaLibrary& operator=(const TrackMetaLibrary&) = delete;

  static std::filesystem::path BuiltPath();
  // The library as built, loaded once for the whole test program.
  static TrackMetaLibrary& Shared();

  void (*DllEnterPoint)(int32_t) = nullptr;
  bool (*OpenMusicFile)(const char*) = nullptr;
  bool (*SaveMusicFile)(const char*) = nullptr;
  const char* (*GetMusic_Title)() = nullptr;
  void (*SetMusic_Title)(const char*) = nullptr;
  const char* (*GetMusic_Artist)() = nullptr;
  void (*SetMusic_Artist)(const char*) = nullptr;
  const char* (*GetMusic_Album)() = nullptr;
  void (*SetMusic_Album)(const char*) = nullptr;
  const char* (*GetMusic_Track)() = nullptr;
  void (*SetMusic_Track)(const char*) = nullptr;
  int32_t (*GetMusic_Duration)() = nullptr;
  int32_t (*GetMusic_BitRate)() = nullptr;
  int32_t (*GetMusic_SampleRate)() = nullptr;
  int32_t (*GetMusic_Channels)() = nullptr;
  const char* (*GetMusic_LastError)() = nullptr;

  // The error text that `call` (an export answering false) left behind, or
  // "" when it answered true or false without one.
  template <typename Call>
  std::string RaisedBy(Call call, const char* path) {
    if (call(path)) return "";
    return GetMusic_LastError();
  }

 private:
  void Load(const std::filesystem::path& file);
  void* handle_ = nullptr;
};

// Initialises the library for one test and releases it afterwards.
class TrackMetaSession {
 public:
  explicit TrackMetaSession(TrackMetaLibrary& lib) : lib_(lib) { lib_.DllEnterPoint(1); }
  ~TrackMetaSession() { lib_.DllEnterPoint(0); }
  TrackMetaSession(const TrackMetaSession&) = delete;
  TrackMetaSession& operator=(const TrackMetaSession&) = delete;

 private:
  TrackMetaLibrary& lib_;
};

}  // namespace trackmeta::testing
