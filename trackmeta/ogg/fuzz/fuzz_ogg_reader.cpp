// Reads arbitrary bytes as an Ogg Vorbis file, and builds the comment data
// and segment table a save would write, all in memory.
#include <cstddef>
#include <cstdint>

#include "CommentPacket.h"
#include "OggFileInfo.h"
#include "OggRebuild.h"
#include "OggVorbis.h"

using namespace trackmeta::ogg;
using trackmeta::MemoryByteSource;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryByteSource source({data, size});
  TOggVorbis ogg;
  if (!ogg.ReadFromSource(source)) return 0;
  (void)ogg.Valid();

  TOggFileInfo info;
  if (!ReadFileInfo(source, info) || !info.HasCommentHeader()) return 0;
  ogg.Title = "Fuzzed title";
  ogg.Track = 9;
  const auto commentData = BuildCommentPacket(info, ogg, source);
  if (commentData) SetLacingValues(info, static_cast<int64_t>(commentData->size()));
  return 0;
}
