// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dispatch.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/AnsiPathParts.h"
#include "platform/AsciiText.h"

namespace trackmeta {
namespace {

// A four-byte extension as one number, ASCII upper-cased.
constexpr uint32_t ExtensionKey(std::string_view extension) {
  uint32_t word = 0;
  for (size_t i = 0; i < 4; ++i) word |= uint32_t{static_cast<uint8_t>(extension[i])} << (8 * i);
  return platform::UpperAsciiBytes(word);
}

struct ExtensionEntry {
  uint32_t key;
  FormatKind kind;
};

// The most common first.
constexpr std::array<ExtensionEntry, 6> kExtensions{{
    {ExtensionKey(".MP3"), FormatKind::Mpeg},
    {ExtensionKey(".OGG"), FormatKind::Ogg},
    {ExtensionKey(".WMA"), FormatKind::Wma},
    {ExtensionKey(".WAV"), FormatKind::Wav},
    {ExtensionKey(".MP1"), FormatKind::Mpeg},
    {ExtensionKey(".MP2"), FormatKind::Mpeg},
}};

std::optional<FormatKind> KindOfExtension(uint32_t key) {
  for (const auto& entry : kExtensions)
    if (entry.key == key) return entry.kind;
  return std::nullopt;
}

}  // namespace

std::optional<FormatKind> FormatOfPath(std::string_view ansiPath) {
  // Every extension of the table is a dot and three bytes: one ends the path
  // when its last four bytes are a dot and three that are neither dots nor
  // separators, and is then its extension whatever comes before (GBK trail
  // bytes are never dots). Otherwise the path is split.
  const size_t size = ansiPath.size();
  if (size >= 4 && ansiPath[size - 4] == '.') {
    const std::string_view last = ansiPath.substr(size - 3);
    const auto plain = [](char c) { return c != '.' && c != '\\' && c != '/' && c != ':'; };
    if (plain(last[0]) && plain(last[1]) && plain(last[2]))
      return KindOfExtension(ExtensionKey(ansiPath.substr(size - 4)));
  }
  const std::string_view extension = platform::AnsiExtension(ansiPath);
  if (extension.size() != 4) return std::nullopt;
  return KindOfExtension(ExtensionKey(extension));
}

void Dispatch::Create() {
  if (!wav_) wav_ = MakeWavBranch();
  if (!mpeg_) mpeg_ = MakeMpegBranch();
  if (!ogg_) ogg_ = MakeOggBranch();
  if (!wma_) wma_ = MakeWmaBranch();
}

void Dispatch::Release() {
  wav_.reset();
  mpeg_.reset();
  ogg_.reset();
  wma_.reset();
}

FormatBranch* Dispatch::BranchFor(std::string_view path) {
  const auto kind = FormatOfPath(path);
  if (!kind) return nullptr;
  switch (*kind) {
    case FormatKind::Wma:
      return wma_.get();
    case FormatKind::Wav:
      return wav_.get();
    case FormatKind::Mpeg:
      return mpeg_.get();
    case FormatKind::Ogg:
      return ogg_.get();
  }
  return nullptr;
}

void Dispatch::KeepOpenedFields() {
  if (openedKept_) return;
  opened_.Take(record_);
  openedKept_ = true;
}

void Dispatch::SetText(std::string TStreamInfo::*field, std::string_view value) {
  KeepOpenedFields();
  record_.*field = value;
}

bool Dispatch::Open(std::string_view path) {
  // Whatever the branch leaves in the record is what it opened.
  openedKept_ = false;
  record_.ResetForOpen(path);
  openedPathInRecord_ = true;
  openedIdentity_.reset();
  FormatBranch* branch = BranchFor(path);
  if (branch == nullptr) return false;
  // The identity comes from the open that read the file. A branch that
  // stopped before it opened the file (no runtime, a runtime error raised)
  // reports none; the file is then asked for it, as a save after such an
  // open expects.
  auto identifyUnread = [&] {
    if (!openedIdentity_) openedIdentity_ = platform::IdentifyFile(path);
  };
  bool opened = false;
  try {
    opened = branch->Open(record_, openedIdentity_);
  } catch (...) {
    identifyUnread();
    throw;
  }
  identifyUnread();
  return opened;
}

bool Dispatch::Save(std::string_view path) {
  // A save writes the tags read from the file opened last; into any other
  // file, or into that file once something else changed or replaced it, it
  // would write tags that are not that file's, so it refuses.
  saveFailure_.reset();
  const std::optional<platform::FileIdentity> now = platform::IdentifyFile(path);
  const bool sameFile = path == OpenedPath() && openedIdentity_ && now == openedIdentity_;
  if (openedPathInRecord_ && path != record_.FileName) {
    openedPath_ = record_.FileName;
    openedPathInRecord_ = false;
  }
  record_.FileName = path;
  FormatBranch* branch = BranchFor(path);
  if (branch == nullptr) {
    saveFailure_ = SaveFailure{};
    return false;
  }
  if (!sameFile) {
    saveFailure_ = SaveFailure{now ? SaveCause::Changed : SaveCause::Gone, 0};
    return false;
  }
  // The failed call of a branch leaves its errno; one that fails without a
  // system call leaves the 0 set here.
  errno = 0;
  KeepOpenedFields();
  if (!branch->Save(record_, opened_)) {
    const int systemError = errno;
    saveFailure_ = branch->LastSaveFailure().value_or(SaveFailureOfErrno(systemError));
    return false;
  }
  openedIdentity_ = platform::IdentifyFile(path);
  // The saved values are now the file's.
  openedKept_ = false;
  return true;
}

std::string Dispatch::LastSaveFailureText() const {
  return saveFailure_ ? SaveFailureText(*saveFailure_, record_.FileName) : std::string();
}

}  // namespace trackmeta
