// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/send/SameTrack.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/send/ConvertedTags.h"
#include "infra/convert/SourceProbe.h"
#include "platform/AnsiFile.h"
#include "platform/DriveTable.h"
#include "core/CoreNamespace.h"

namespace decklist::core::send {
namespace {

// MP3 encoders add a frame or two of delay and padding; more than this is
// another recording.
constexpr std::chrono::milliseconds kDurationTolerance{1000};

// A track number as the tag library shows it: digits, or nothing for none.
std::string TrackNumberText(const std::string& text) {
  // Only the leading run of digits counts: "03/12" gives "03", then "3"; "7" stays "7". Text that
  // does not start with a digit gives an empty string.
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  const std::string number = text.substr(0, digits);
  // Leading zeros go, so "03" and "3" compare equal. A number of zeros alone, like an empty one,
  // has no other digit to find and becomes the empty string, the same as no track number.
  const auto first = number.find_first_not_of('0');
  return first == std::string::npos ? std::string() : number.substr(first);
}

}  // namespace

bool SameBytes(const std::filesystem::path& sourceFile, const AnsiPath& onPlayer) {
  auto source = platform::AnsiFile::OpenNative(sourceFile.string(), platform::OpenMode::Read);
  auto player = platform::AnsiFile::Open(onPlayer.Bytes(), platform::OpenMode::Read);
  if (!source || !player) return false;
  const int64_t size = source->Size();
  // Sizes are compared first, so files of different length are told apart without reading either.
  // A negative size counts as a failure, not as a length.
  if (size < 0 || player->Size() != size) return false;
  constexpr std::size_t kChunk = 64 * 1024;
  std::vector<char> sourceChunk(kChunk);
  std::vector<char> playerChunk(kChunk);
  for (int64_t left = size; left > 0;) {
    // The last chunk is the remainder: 150,000 bytes are read as 65,536, 65,536 and 18,928.
    const auto wanted = static_cast<std::size_t>(std::min<int64_t>(left, sourceChunk.size()));
    if (!source->ReadExact(sourceChunk.data(), wanted) || !player->ReadExact(playerChunk.data(), wanted)) return false;
    // The comparison runs over the given count, so zero bytes in the audio do not end it early.
    if (std::char_traits<char>::compare(sourceChunk.data(), playerChunk.data(), wanted) != 0) return false;
    left -= static_cast<int64_t>(wanted);
  }
  // Two empty files get here without a read and count as the same.
  return true;
}

bool SameConvertedTrack(const TagLibrarySession& tags, const std::filesystem::path& source,
                        const AnsiPath& sourcePath, const AnsiPath& onPlayer) {
  // The tags the conversion would have written.
  const std::optional<TrackTags> expected = ReadTagsToCarry(tags, source, sourcePath);
  // Without a title the tags say too little to tell two tracks apart, so the answer is no.
  if (!expected || expected->title.empty()) return false;
  const auto sourceLength = convert::SourceDuration(source);
  if (!sourceLength) return false;

  const TagReadResult there = tags.Read(onPlayer);
  if (there.status != TagReadStatus::kRead) return false;
  if (there.info.title != expected->title || there.info.artist != expected->artist ||
      there.info.album != expected->album || TrackNumberText(there.info.track) != TrackNumberText(expected->track)) {
    return false;
  }
  const auto sourceMs = std::chrono::duration_cast<std::chrono::milliseconds>(*sourceLength);
  // The bound is inclusive in both directions: 215,400 ms against 216,400 ms passes, against
  // 216,401 ms it does not.
  return std::chrono::abs(sourceMs - std::chrono::milliseconds(there.info.duration)) <= kDurationTolerance;
}

}  // namespace decklist::core::send
