#pragma once
// WMA tags through the media-format runtime, loaded at the first read or
// write and kept until the tag editor goes away.
#include <cstdint>
#include <string>
#include <string_view>

#include "WmaRuntime.h"
#include "wmvcore/WmvCore.h"

namespace trackmeta {

// The WMA attribute values the tag library knows.
struct TTagsData {
  std::u16string EncodedBy;
  std::u16string WMFSDKVersion;
  std::u16string Genre;
  std::u16string Author;
  std::u16string Title;
  std::u16string AlbumTitle;
  std::u16string Composer;
  std::u16string URL;
  std::u16string TrackNumber;
  std::u16string Year;
  std::u16string Copyright;
  std::u16string Description;
  std::u16string Lyrics;
  uint32_t BitRate = 0;   // bits per second
  uint32_t FileSize = 0;  // bytes, low 32 bits
  int32_t Duration = 0;   // milliseconds
  bool IsVBR = false;
};

// Empties the texts and zeroes BitRate, FileSize and Duration.
void ClearTags(TTagsData& tags);

// Index of the first attribute called `name` (ANSI), or -1.
int FindAttributeIndex(wmvcore::IWMHeaderInfo3& headerInfo, std::string_view name);

class TWMATagEditor {
 public:
  TTagsData Tags;
  // Tags as the last ReadTags left them: WriteTags touches only the
  // attributes whose text differs from it.
  TTagsData ReadTagsData;

  // Fills Tags from the file's attributes. False, with Tags cleared, when
  // the runtime cannot be loaded (after the error box) or the file cannot be
  // opened or listed. Raises EMediaRuntimeError when the runtime fails to
  // create an editor or to give its header interface.
  bool ReadTags(const std::u16string& fileName);

  // Writes those of the twelve writable texts of Tags that differ from what
  // ReadTags gave, as string attributes: a non-empty value replaces or adds
  // its attribute, an empty one removes it. An attribute not changed is not
  // set again, so it keeps its type, its other values and every character.
  // False when the runtime cannot be loaded, the last ReadTags did not
  // succeed (what changed cannot be told then), the file cannot be opened,
  // or an attribute change or the flush fails; nothing is flushed after a
  // failed change. Raises like ReadTags.
  bool WriteTags(const std::u16string& fileName);

 private:
  // The runtime, loaded at the first read or write and kept while the
  // editor lives.
  WmaModule runtime_;
  bool lastReadSucceeded_ = false;
};

}  // namespace trackmeta
