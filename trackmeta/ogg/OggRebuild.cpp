#include "OggRebuild.h"

#include <vector>

#include "platform/AnsiFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileCopy.h"
#include "platform/FileReplacement.h"

namespace trackmeta::ogg {
namespace {

bool WriteRebuilt(platform::AnsiFile& original, platform::AnsiFile& temp, std::span<const uint8_t> commentData,
                  const TOggFileInfo& info, int64_t oldPageEnd) {
  // The framing bit and whatever else follows the comments on the page.
  std::vector<uint8_t> pageTail(static_cast<size_t>(oldPageEnd - info.TagEndPos));
  if (!original.Seek(info.TagEndPos) || !original.ReadExact(pageTail.data(), pageTail.size())) return false;

  OggPageHeader header = info.SecondPage;
  SetPageChecksum(header, {commentData, pageTail});
  const auto written = header.Written();
  return platform::CopyFileBytes(original, 0, info.SecondPagePos, temp) && temp.Write(written.data(), written.size()) &&
         temp.Write(commentData.data(), commentData.size()) && temp.Write(pageTail.data(), pageTail.size()) &&
         platform::CopyFileBytes(original, oldPageEnd, platform::kCopyToEnd, temp);
}

}  // namespace

bool SetLacingValues(TOggFileInfo& info, int64_t commentDataSize) {
  OggPageHeader& page = info.SecondPage;
  const size_t segments = page.SegmentCount();
  // k: the lowest index whose value is below 255 (end of the first packet);
  // firstPacket: the sum of the values 1 to k.
  size_t k = 0;
  int64_t firstPacket = 0;
  for (size_t index = segments; index >= 1; --index) {
    const uint8_t value = page.LacingValue(index);
    if (value < kFullLacingValue) {
      firstPacket = value;
      k = index;
    } else {
      firstPacket += value;
    }
  }
  if (k == 0) return false;  // the comment packet goes on past this page

  const int64_t oldCommentData = info.TagEndPos - info.CommentHeaderPos();
  if (oldCommentData < 0 || oldCommentData > firstPacket) return false;
  const int64_t newPacket = firstPacket + commentDataSize - oldCommentData;
  const size_t fullValues = static_cast<size_t>(newPacket / kFullLacingValue);
  const size_t newSegments = fullValues + 1 + (segments - k);
  if (newSegments > kMaxLacingValues) return false;

  std::vector<uint8_t> lacing(fullValues, kFullLacingValue);
  lacing.push_back(static_cast<uint8_t>(newPacket % kFullLacingValue));
  for (size_t index = k + 1; index <= segments; ++index) lacing.push_back(page.LacingValue(index));
  std::copy(lacing.begin(), lacing.end(), page.Bytes.begin() + kPageFixedHeaderSize);
  page.Bytes[OggPageHeader::kSegmentCountOffset] = static_cast<uint8_t>(newSegments);
  return true;
}

bool RebuildFile(std::string_view ansiPath, std::span<const uint8_t> commentData, const TOggFileInfo& info,
                 int64_t oldPageEnd) {
  if (!platform::FileExists(ansiPath) || !platform::SetFileAttributes(ansiPath, platform::kFileAttributeNormal))
    return false;
  if (info.TagEndPos < info.SecondPagePos || oldPageEnd < info.TagEndPos) return false;
  auto replacement = platform::FileReplacement::Begin(ansiPath);
  if (!replacement) return false;
  auto original = platform::AnsiFile::Open(ansiPath, platform::OpenMode::Read);
  return original && WriteRebuilt(*original, replacement->Temporary(), commentData, info, oldPageEnd) &&
         replacement->Commit();
}

}  // namespace trackmeta::ogg
