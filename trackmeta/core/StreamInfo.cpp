#include "core/StreamInfo.h"

namespace trackmeta {

void TStreamInfo::ResetForOpen(std::string_view fileName) {
  *this = TStreamInfo{};
  FileName = fileName;
  BitsPerSample = 16;
  Track = "0";
}

}  // namespace trackmeta
