// SPDX-License-Identifier: GPL-3.0-or-later
// The exports: thin wrappers over the library's single Dispatch, and the
// boundary that no C++ exception crosses. An error the library raises
// (which the program reports) ends its call with false, and its text waits
// for GetMusic_LastError, as does the cause of a save that wrote nothing.
#include <exception>
#include <string>
#include <string_view>

#include "Dispatch.h"
#include "trackmeta/TrackMeta.h"

namespace {

// Built on the first call, so getters work even before DllEnterPoint has run; every export shares
// this one object.
trackmeta::Dispatch& Library() {
  static trackmeta::Dispatch dispatch;
  return dispatch;
}

// Between DllEnterPoint attach and detach.
bool initialised = false;
std::string lastError;

constexpr std::string_view kNotInitialised = "the library is not initialised: call DllEnterPoint(1) first";

// A string_view must not be built from a null pointer, so null becomes empty text: opening null
// finds no extension and gives false.
std::string_view Text(const char* value) { return value ? std::string_view(value) : std::string_view(); }

void Remember(std::string_view text) noexcept {
  try {
    lastError = text;
  } catch (...) {
    lastError.clear();  // no memory for the text: at least no stale one
  }
}

// Runs `call` with the last error cleared; an exception ends it with
// `failed` and leaves its text behind.
template <typename Result, typename Call>
Result Guarded(Result failed, Call&& call) noexcept {
  lastError.clear();
  try {
    return call();
  } catch (const std::exception& error) {
    Remember(error.what());
  } catch (...) {
    Remember("unknown error");
  }
  return failed;
}

template <typename Call>
void Guarded(Call&& call) noexcept {
  Guarded(false, [&] {
    call();
    return true;
  });
}

}  // namespace

void DllEnterPoint(int32_t reason) noexcept {
  Guarded([reason] {
    switch (reason) {
      case kDllProcessAttach:
      case kDllThreadAttach:
        Library().Create();
        initialised = true;
        break;
      case kDllProcessDetach:
      case kDllThreadDetach:
        initialised = false;
        Library().Release();
        break;
      default:
        break;
    }
  });
}

bool OpenMusicFile(const char* fileName) noexcept {
  return Guarded(false, [fileName] {
    const bool read = Library().Open(Text(fileName));
    if (!initialised) Remember(kNotInitialised);
    return read;
  });
}

bool SaveMusicFile(const char* fileName) noexcept {
  return Guarded(false, [fileName] {
    const bool saved = Library().Save(Text(fileName));
    if (!initialised) {
      Remember(kNotInitialised);
    } else if (!saved) {
      Remember(Library().LastSaveFailureText());
    }
    return saved;
  });
}

const char* GetMusic_Title() noexcept { return Library().Record().Title.c_str(); }
const char* GetMusic_Artist() noexcept { return Library().Record().Artist.c_str(); }
const char* GetMusic_Album() noexcept { return Library().Record().Album.c_str(); }
const char* GetMusic_Track() noexcept { return Library().Record().Track.c_str(); }
void SetMusic_Title(const char* value) noexcept {
  Guarded([value] { Library().SetText(&trackmeta::TStreamInfo::Title, Text(value)); });
}
void SetMusic_Artist(const char* value) noexcept {
  Guarded([value] { Library().SetText(&trackmeta::TStreamInfo::Artist, Text(value)); });
}
void SetMusic_Album(const char* value) noexcept {
  Guarded([value] { Library().SetText(&trackmeta::TStreamInfo::Album, Text(value)); });
}
void SetMusic_Track(const char* value) noexcept {
  Guarded([value] { Library().SetText(&trackmeta::TStreamInfo::Track, Text(value)); });
}
int32_t GetMusic_Duration() noexcept { return Library().Record().Duration; }
int32_t GetMusic_BitRate() noexcept { return Library().Record().BitRate; }
int32_t GetMusic_SampleRate() noexcept { return Library().Record().SampleRate; }
int32_t GetMusic_Channels() noexcept { return Library().Record().Channels; }
const char* GetMusic_LastError() noexcept { return lastError.c_str(); }
