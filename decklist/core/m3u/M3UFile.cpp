#include "core/m3u/M3UFile.h"

#include "core/m3u/ExtInf.h"
#include "platform/AnsiFile.h"
#include "platform/FileReplacement.h"

namespace decklist {
namespace {

constexpr std::string_view kHeader = "#EXTM3U";
constexpr std::string_view kLineEnd = "\r\n";

// Calls `onLine` for each line: lines end at CR LF, a lone CR or a lone LF;
// a break at the very end adds no empty line; a NUL byte ends the text.
template <typename F>
void ForEachLine(std::string_view text, F&& onLine) {
  text = text.substr(0, text.find('\0'));
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      onLine(text.substr(start));
      return;
    }
    onLine(text.substr(start, end - start));
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

}  // namespace

TM3uFile::TM3uFile(std::string fileName) : FileName(std::move(fileName)) {
  if (!FileName.empty()) Load();
}

bool TM3uFile::LoadFromFile(std::string_view fileName) {
  FileName = fileName;
  return Load();
}

bool TM3uFile::Load() {
  Clear();
  if (FileName.empty()) return true;
  const auto bytes = platform::ReadWholeFile(FileName);
  if (!bytes) return false;
  Parse(*bytes);
  return true;
}

void TM3uFile::Parse(std::string_view bytes) {
  Clear();
  TM3uItem pending;
  ForEachLine(bytes, [&](std::string_view line) {
    // Other programs write empty lines; they carry nothing and are skipped,
    // so the entries after them are still read.
    if (line.empty()) return;
    if (line.front() == '#') {
      pending.Duration = ParseExtInfDuration(line);
      pending.Title = ParseExtInfTitle(line);
      return;
    }
    pending.Path = line;
    Items.push_back(std::move(pending));
    pending = TM3uItem{};
  });
}

bool TM3uFile::SaveToFile(std::string_view fileName) {
  if (!fileName.empty()) FileName = fileName;
  return Save();
}

std::string TM3uFile::Serialize() const {
  std::string out;
  out.append(kHeader).append(kLineEnd);
  for (const auto& item : Items) {
    if (item.Duration != -1 || !item.Title.empty()) {
      out.append("#EXTINF:").append(std::to_string(item.Duration)).append(",").append(item.Title).append(kLineEnd);
    }
    out.append(item.Path).append(kLineEnd);
  }
  return out;
}

bool TM3uFile::Save() const {
  if (FileName.empty()) return true;
  // Written whole beside the file and renamed over it: a failed save leaves
  // the old list as it was.
  auto file = platform::FileReplacement::BeginWriting(FileName);
  return file && file->Temporary().Write(Serialize()) && file->Commit();
}

}  // namespace decklist
