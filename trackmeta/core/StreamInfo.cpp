// SPDX-License-Identifier: GPL-3.0-or-later
#include "StreamInfo.h"

namespace trackmeta {

void TStreamInfo::ResetForOpen(std::string_view fileName) {
  // Field by field rather than from a fresh record, so that the texts keep
  // their buffers from one open to the next.
  FileName.assign(fileName.data(), fileName.size());  // safe when the view points into FileName
  FileSize = 0;
  SampleRate = 0;
  BitRate = 0;
  BitsPerSample = 16;
  Duration = 0;
  Channels = 0;
  for (std::string* text : {&Title, &Artist, &Album, &Year, &Genre}) text->clear();
  GenreIndex = 0;
  Track.assign(1, '0');  // (a literal here trips a GCC 12 -Wrestrict false positive)
  Comment.clear();
}

}  // namespace trackmeta
