// The fifteen exports: thin wrappers over the library's single Dispatch.
// Errors of the kinds listed in TrackMeta.h propagate out of OpenMusicFile
// and SaveMusicFile as exceptions; nothing else throws.
#include "trackmeta/TrackMeta.h"

#include "Dispatch.h"

namespace {

// Built on the first call, so getters work even before DllEnterPoint has run; every export shares
// this one object.
trackmeta::Dispatch& Library() {
  static trackmeta::Dispatch dispatch;
  return dispatch;
}

// A string_view must not be built from a null pointer, so null becomes empty text: opening null
// finds no extension and gives false.
std::string_view Text(const char* value) { return value ? std::string_view(value) : std::string_view(); }

}  // namespace

// Create fills only empty branch slots, so repeated attach calls are harmless; after a detach,
// opens and saves give false until the next attach.
void DllEnterPoint(int32_t reason) {
  switch (reason) {
    case kDllProcessAttach:
    case kDllThreadAttach:
      Library().Create();
      break;
    case kDllProcessDetach:
    case kDllThreadDetach:
      Library().Release();
      break;
    default:
      break;
  }
}

bool OpenMusicFile(const char* fileName) { return Library().Open(Text(fileName)); }
bool SaveMusicFile(const char* fileName) { return Library().Save(Text(fileName)); }

// The pointer refers to the record's own string, so use or copy it before the next setter call or
// open.
const char* GetMusic_Title() { return Library().Record().Title.c_str(); }
const char* GetMusic_Artist() { return Library().Record().Artist.c_str(); }
const char* GetMusic_Album() { return Library().Record().Album.c_str(); }
const char* GetMusic_Track() { return Library().Record().Track.c_str(); }
// Changes the record in memory; the file is written only by SaveMusicFile.
void SetMusic_Title(const char* value) { Library().Record().Title = Text(value); }
void SetMusic_Artist(const char* value) { Library().Record().Artist = Text(value); }
void SetMusic_Album(const char* value) { Library().Record().Album = Text(value); }
void SetMusic_Track(const char* value) { Library().Record().Track = Text(value); }
int32_t GetMusic_Duration() { return Library().Record().Duration; }
int32_t GetMusic_BitRate() { return Library().Record().BitRate; }
int32_t GetMusic_SampleRate() { return Library().Record().SampleRate; }
int32_t GetMusic_Channels() { return Library().Record().Channels; }
