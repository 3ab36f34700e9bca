// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/m3u/M3UFile.h"

#include "core/m3u/ExtInf.h"
#include "platform/AnsiFile.h"
#include "platform/FileReplacement.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

constexpr std::string_view kHeader = "#EXTM3U";
constexpr std::string_view kLineEnd = "\r\n";

// Calls `onLine` for each line: lines end at CR LF, a lone CR or a lone LF;
// a break at the very end adds no empty line; a NUL byte ends the text.
// False, at the first line over kMaxM3uLineBytes; with `skipLong`, such a
// line is passed over and the others are read.
template <typename F>
bool ForEachLine(std::string_view text, bool skipLong, F&& onLine) {
  text = text.substr(0, text.find('\0'));
  size_t start = 0;
  while (start < text.size()) {
    const size_t found = text.find_first_of("\r\n", start);
    const size_t end = found == std::string_view::npos ? text.size() : found;
    if (end - start > kMaxM3uLineBytes) {
      if (!skipLong) return false;
    } else {
      onLine(text.substr(start, end - start));
    }
    if (found == std::string_view::npos) return true;
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return true;
}

}  // namespace

TM3uFile::TM3uFile(AnsiPath fileName) : FileName(std::move(fileName)) {
  if (!FileName.Empty()) Load();
}

bool TM3uFile::LoadFromFile(const AnsiPath& fileName) {
  FileName = fileName;
  return Load();
}

bool TM3uFile::Load() {
  Clear();
  loadError_ = M3uLoadError::kNone;
  loadedIdentity_.reset();
  if (FileName.Empty()) return true;
  std::string bytes;
  auto file = platform::AnsiFile::Open(FileName.Bytes(), platform::OpenMode::Read);
  if (!ReadBytes(file ? &*file : nullptr, kMaxM3uFileBytes, bytes)) return false;
  if (!Parse(bytes)) {
    loadError_ = M3uLoadError::kLineTooLong;
    return false;
  }
  loadedIdentity_ = file->IdentityAtOpen();
  return true;
}

bool TM3uFile::LoadSkippingLongLines(const AnsiPath& fileName) {
  FileName = fileName;
  auto file = platform::AnsiFile::Open(FileName.Bytes(), platform::OpenMode::Read);
  return Skim(file ? &*file : nullptr);
}

bool TM3uFile::SkimNativeFile(const std::string& nativePath) {
  FileName = AnsiPath();
  auto file = platform::AnsiFile::OpenNative(nativePath, platform::OpenMode::Read);
  return Skim(file ? &*file : nullptr);
}

bool TM3uFile::Skim(platform::AnsiFile* file) {
  Clear();
  loadError_ = M3uLoadError::kNone;
  loadedIdentity_.reset();
  std::string bytes;
  if (!ReadBytes(file, kMaxSkimmedM3uFileBytes, bytes)) return false;
  ParseLines(bytes, true);
  return true;
}

bool TM3uFile::ReadBytes(platform::AnsiFile* file, int64_t limit, std::string& bytes) {
  if (!file || file->Size() < 0) {
    loadError_ = M3uLoadError::kUnreadable;
    return false;
  }
  if (file->Size() > limit) {
    loadError_ = M3uLoadError::kTooLarge;
    return false;
  }
  bytes.assign(static_cast<size_t>(file->Size()), '\0');
  const int64_t read = file->Read(bytes.data(), bytes.size());
  if (read < 0) {
    loadError_ = M3uLoadError::kUnreadable;
    return false;
  }
  bytes.resize(static_cast<size_t>(read));
  return true;
}

bool TM3uFile::Parse(std::string_view bytes) { return ParseLines(bytes, false); }

bool TM3uFile::ParseLines(std::string_view bytes, bool skipLong) {
  Clear();
  TM3uItem pending;
  const bool whole = ForEachLine(bytes, skipLong, [&](std::string_view line) {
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
  if (!whole) Clear();
  return whole;
}

bool TM3uFile::SaveToFile(const AnsiPath& fileName) {
  if (!fileName.Empty()) FileName = fileName;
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
  if (FileName.Empty()) return true;
  // Written whole beside the file and renamed over it: a failed save leaves
  // the old list as it was.
  auto file = platform::FileReplacement::BeginWriting(FileName.Bytes());
  return file && file->Temporary().Write(Serialize()) && file->Commit();
}

}  // namespace decklist::core
