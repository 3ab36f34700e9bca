// Reads arbitrary bytes as an Ogg Vorbis file, and builds the comment data
// and header pages a save would write, all in memory.
#include <cstddef>
#include <cstdint>

#include "CommentPacket.h"
#include "OggFileInfo.h"
#include "OggHeaderPages.h"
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
  const auto headers = ReadHeaderPackets(source, info.SecondPagePos);
  if (!headers) return 0;
  MemoryByteSource packet(headers->Comment);
  TOggFileInfo stored;
  if (!ReadCommentPacket(packet, stored)) return 0;
  const auto commentData = BuildCommentPacket(stored, ogg, packet);
  if (commentData) (void)LayOutHeaderPages(*commentData, headers->Setup, headers->Serial, headers->FirstSequence);
  return 0;
}
