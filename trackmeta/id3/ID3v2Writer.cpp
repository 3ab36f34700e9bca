// SPDX-License-Identifier: GPL-3.0-or-later
#include "ID3v2Writer.h"

#include <algorithm>

#include "Bytes.h"
#include "ID3v2Text.h"
#include "platform/AnsiFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileCopy.h"
#include "platform/FileReplacement.h"

namespace trackmeta::id3 {
namespace {

constexpr int64_t kFrameHeaderSize = 10;


}  // namespace

int64_t NeededTagSize(const std::vector<Frame23>& frames) {
  int64_t size = kTagHeaderSize;
  for (const Frame23& frame : frames) size += kFrameHeaderSize + static_cast<int64_t>(frame.body.size());
  return size;
}

std::string BuildID3v2Tag(const std::vector<Frame23>& frames, int64_t totalSize) {
  std::string tag;
  tag.reserve(static_cast<size_t>(totalSize));
  TagHeaderBytes header{'I', 'D', '3', 3, 0, 0};
  // The size field leaves out the header itself: a 4096-byte tag stores 4086.
  PutSyncsafe(header.data() + 6, static_cast<uint32_t>(totalSize - kTagHeaderSize));
  tag.append(reinterpret_cast<const char*>(header.data()), header.size());
  for (const Frame23& frame : frames) tag += SerialiseFrame(frame);
  // The maximum keeps this from cutting frames off should `totalSize` be too small for them.
  tag.resize(std::max(tag.size(), static_cast<size_t>(totalSize)), '\0');
  return tag;
}

bool WriteID3v2Tag(std::string_view fileName, const ID3v2TagArea& existing, const std::vector<Frame23>& frames,
                   std::string_view newEndTag) {
  const int64_t needed = NeededTagSize(frames);
  const int64_t oldSize = existing.tagSize;
  const bool rebuild = !existing.HasTag() || oldSize < needed || oldSize > kRebuiltTagSize;
  // In place the new tag is exactly as long as the old one.
  const int64_t totalSize = rebuild ? std::max(needed, kRebuiltTagSize) : oldSize;
  if (totalSize - kTagHeaderSize > kSyncsafeMax) return false;
  const std::string tag = BuildID3v2Tag(frames, totalSize);

  if (!platform::FileExists(fileName) ||
      !platform::SetFileAttributes(fileName, platform::kFileAttributeNormal)) {
    return false;
  }
  // A tag that keeps its length is not overwritten where it stands either:
  // a write cut short there would leave half a tag. The file is rebuilt
  // through a temporary copy, with the same bytes the overwrite would give.
  return RebuildWithTag(fileName, tag, existing.HasTag() ? oldSize : 0, newEndTag);
}

bool RebuildWithTag(std::string_view fileName, std::string_view tag, int64_t audioOffset,
                    std::string_view newEndTag) {
  auto replacement = platform::FileReplacement::Begin(fileName);
  if (!replacement) return false;
  auto source = platform::AnsiFile::Open(fileName, platform::OpenMode::Read);
  if (!source) return false;
  const int64_t kept = newEndTag.empty() ? platform::kCopyToEnd
                                         : source->Size() - audioOffset - static_cast<int64_t>(newEndTag.size());
  if (!newEndTag.empty() && kept < 0) return false;
  return replacement->Temporary().Write(tag) &&
         platform::CopyFileBytes(*source, audioOffset, kept, replacement->Temporary()) &&
         replacement->Temporary().Write(newEndTag) && replacement->Commit();
}

}  // namespace trackmeta::id3
