#include "StreamInfo.h"

namespace trackmeta {

void TStreamInfo::ResetForOpen(std::string_view fileName) {
  std::string name(fileName);  // the view may point into this record
  *this = TStreamInfo{};
  FileName = std::move(name);
  BitsPerSample = 16;
  Track.assign(1, '0');  // (a literal here trips a GCC 12 -Wrestrict false positive)
}

}  // namespace trackmeta
