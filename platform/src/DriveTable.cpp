// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DriveTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MountTable.h"
#include "platform/AnsiText.h"
#include "platform/AsciiText.h"
#include "RootPresence.h"

namespace platform {
namespace {

constexpr const char* kDrivesVariable = "TUNELET_DRIVES";
constexpr char kFirstVolumeLetter = 'D';

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "X=/srv/player;Y=/media/other"; malformed items are ignored.
std::map<char, std::filesystem::path> ParseDrivesVariable(std::string_view text) {
  // Lower-case letters are folded, and a letter given twice keeps its last folder. "X=" is dropped
  // because an item needs at least one character after the equals sign.
  std::map<char, std::filesystem::path> drives;
  while (!text.empty()) {
    const size_t end = text.find(';');
    const std::string_view item = text.substr(0, end);
    if (item.size() > 2 && IsLetter(item[0]) && item[1] == '=') drives[UpperAscii(item[0])] = std::string(item.substr(2));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return drives;
}

// The part of a drive path after "X:" as a path below the drive's root.
// "." steps are dropped and ".." takes one step back but never above the
// root, as Windows treats "T:\..\..": no path on a drive leads off it.
// A trailing separator (a folder) is kept.
std::string BelowDriveRoot(std::string_view rest) {
  std::vector<std::string_view> steps;
  for (size_t pos = 0;;) {
    const size_t end = rest.find_first_of("\\/", pos);
    const std::string_view step = rest.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (step == "..") {
      if (!steps.empty()) steps.pop_back();
    } else if (!step.empty() && step != ".") {
      steps.push_back(step);
    }
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  std::string below;
  for (const std::string_view step : steps) {
    if (!below.empty()) below += '/';
    below += step;
  }
  const bool endsWithSeparator = !rest.empty() && (rest.back() == '\\' || rest.back() == '/');
  if (!below.empty() && endsWithSeparator) below += '/';
  return below;
}

// What the batch running on this thread has seen of the drives' roots.
struct BatchAnswers {
  int depth = 0;            // batches alive on this thread
  uint64_t generation = 0;  // of the entries the answers were taken from
  // Per letter 'A'..'Z': not asked yet, or the answer (nullopt: no present drive).
  std::array<std::optional<std::optional<std::string>>, 26> roots;
};

thread_local BatchAnswers tBatch;

}  // namespace

struct DriveTable::State {
  mutable std::mutex mutex;
  std::atomic<uint64_t> generation{0};
  std::map<char, detail::DriveRoot> fromEnvironment;
  std::map<char, detail::DriveRoot> mapped;
  std::map<char, detail::DriveRoot> usb;  // letter -> mount point
};

DriveTable& DriveTable::Instance() {
  static DriveTable table;
  return table;
}

DriveTable::DriveTable() : state_(std::make_unique<State>()) { Refresh(); }

DriveTable::~DriveTable() = default;

void DriveTable::Refresh() { Refresh(CurrentUsbMassStorageVolumes()); }

void DriveTable::Refresh(const std::vector<MountedVolume>& volumes) {
  const char* variable = std::getenv(kDrivesVariable);
  const auto named = ParseDrivesVariable(variable ? variable : "");

  std::lock_guard lock(state_->mutex);
  ++state_->generation;
  // A letter that keeps its folder keeps its record as the refresh allows;
  // a new or moved one is recorded now.
  std::map<char, detail::DriveRoot> environment;
  for (const auto& [letter, folder] : named) {
    const auto old = state_->fromEnvironment.find(letter);
    const bool known = old != state_->fromEnvironment.end() && old->second.folder == folder;
    environment[letter] = {folder, known ? detail::RefreshRecord(old->second.recorded, folder, false)
                                         : detail::RecordRoot(folder, false)};
  }
  state_->fromEnvironment = std::move(environment);
  for (auto& [letter, root] : state_->mapped) root.recorded = detail::RefreshRecord(root.recorded, root.folder, false);

  auto taken = [&](char letter) {
    return state_->fromEnvironment.count(letter) || state_->mapped.count(letter) || state_->usb.count(letter);
  };
  // Forget volumes that are gone; keep the letters of those still mounted.
  std::erase_if(state_->usb, [&](const auto& entry) {
    return std::none_of(volumes.begin(), volumes.end(),
                        [&](const MountedVolume& v) { return v.mountPoint == entry.second.folder; });
  });
  for (auto& [letter, root] : state_->usb) root.recorded = detail::RefreshRecord(root.recorded, root.folder, true);
  for (const auto& volume : volumes) {
    const bool known = std::any_of(state_->usb.begin(), state_->usb.end(),
                                   [&](const auto& entry) { return entry.second.folder == volume.mountPoint; });
    if (known) continue;
    for (char letter = kFirstVolumeLetter; letter <= 'Z'; ++letter) {
      if (!taken(letter)) {
        state_->usb[letter] = {volume.mountPoint, detail::RecordRoot(volume.mountPoint, true)};
        break;
      }
    }
  }
}

void DriveTable::Map(char letter, const std::filesystem::path& root) {
  // Looked at before the lock is taken: a slow volume holds up no lookup.
  auto recorded = detail::RecordRoot(root, false);
  std::lock_guard lock(state_->mutex);
  ++state_->generation;
  letter = UpperAscii(letter);
  if (root.empty())
    state_->mapped.erase(letter);
  else
    state_->mapped[letter] = {root, recorded};
}

std::vector<DriveEntry> DriveTable::Entries() const {
  std::lock_guard lock(state_->mutex);
  std::map<char, DriveEntry> merged;
  for (const auto& [letter, root] : state_->usb) merged[letter] = {letter, root.folder, true};
  for (const auto& [letter, root] : state_->fromEnvironment) merged[letter] = {letter, root.folder, false};
  for (const auto& [letter, root] : state_->mapped) merged[letter] = {letter, root.folder, false};
  std::vector<DriveEntry> entries;
  for (auto& [letter, entry] : merged) entries.push_back(std::move(entry));
  return entries;
}

std::optional<detail::DriveRoot> DriveTable::EntryOf(char letter) const {
  letter = UpperAscii(letter);
  std::lock_guard lock(state_->mutex);
  for (const auto* table : {&state_->mapped, &state_->fromEnvironment, &state_->usb}) {
    if (auto it = table->find(letter); it != table->end()) return it->second;
  }
  return std::nullopt;
}

DriveStatus DriveTable::StatusOf(char letter) const {
  const auto entry = EntryOf(letter);
  if (!entry) return DriveStatus::Unmapped;
  return detail::ObservePresent(*entry) ? DriveStatus::Present : DriveStatus::Absent;
}

uint64_t DriveTable::Generation() const { return state_->generation.load(); }

std::optional<std::filesystem::path> DriveTable::RootOf(char letter) const {
  std::string root;
  if (!AppendRootOf(letter, root)) return std::nullopt;
  return std::filesystem::path(std::move(root));
}

bool DriveTable::AppendRootOf(char letter, std::string& out) const {
  const auto lookUp = [this](char asked) -> std::optional<std::string> {
    auto entry = EntryOf(asked);
    if (!entry || !detail::ObservePresent(*entry)) return std::nullopt;
    return entry->folder.native();
  };
  letter = UpperAscii(letter);
  if (tBatch.depth == 0 || letter < 'A' || letter > 'Z') {
    const auto root = lookUp(letter);
    if (root) out += *root;
    return root.has_value();
  }
  // The generation is read before the look-up: an answer taken while the
  // entries change is dropped at the next call.
  const uint64_t generation = Generation();
  if (tBatch.generation != generation) {
    tBatch.roots = {};
    tBatch.generation = generation;
  }
  auto& answer = tBatch.roots[static_cast<size_t>(letter - 'A')];
  if (!answer) answer = lookUp(letter);
  if (*answer) out += **answer;
  return answer->has_value();
}

DriveRootBatch::DriveRootBatch() {
  if (tBatch.depth++ == 0) tBatch.generation = DriveTable::Instance().Generation();
}

DriveRootBatch::~DriveRootBatch() {
  if (--tBatch.depth == 0) tBatch.roots = {};
}

std::optional<std::string> DriveTable::ToAnsiPath(const std::filesystem::path& native) const {
  const auto target = native.lexically_normal();
  // Entries come in letter order, so when roots nest, the lowest matching letter answers.
  for (const auto& entry : Entries()) {
    const auto relative = target.lexically_relative(entry.root.lexically_normal());
    // Empty means no relative path exists; a leading ".." means the target lies outside this root.
    if (relative.empty() || *relative.begin() == "..") continue;
    std::string text = relative == "." ? std::string() : relative.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    auto ansi = Utf8ToAnsi(text);
    if (!ansi) return std::nullopt;
    return std::string{entry.letter, ':', '\\'} + *ansi;
  }
  return std::nullopt;
}

std::optional<char> DriveLetterOf(std::string_view ansiPath) {
  // A GBK lead byte is never an ASCII letter, so the first two bytes decide.
  if (ansiPath.size() < 2 || !IsLetter(ansiPath[0]) || ansiPath[1] != ':') return std::nullopt;
  return UpperAscii(ansiPath[0]);
}

bool AssignResolvedAnsiPath(std::string_view ansiPath, std::string& native) {
  native.clear();
  const auto letter = DriveLetterOf(ansiPath);
  if (!letter && IsAsciiText(ansiPath)) {
    native.assign(ansiPath);
    return true;
  }
  auto utf8 = AnsiToUtf8(ansiPath);
  if (!utf8) return false;
  if (!letter) {
    native = std::move(*utf8);
    return true;
  }
  if (!DriveTable::Instance().AppendRootOf(*letter, native)) return false;
  // UTF-8 now: a backslash byte is a separator, never half of a character.
  const std::string below = BelowDriveRoot(std::string_view(*utf8).substr(2));
  if (below.empty()) return true;
  // `below` is relative and starts with a name.
  if (!native.empty() && native.back() != '/') native += '/';
  native += below;
  return true;
}

std::optional<std::string> ResolveAnsiPathText(std::string_view ansiPath) {
  std::string native;
  if (!AssignResolvedAnsiPath(ansiPath, native)) return std::nullopt;
  return native;
}

std::optional<std::filesystem::path> ResolveAnsiPath(std::string_view ansiPath) {
  auto native = ResolveAnsiPathText(ansiPath);
  if (!native) return std::nullopt;
  return std::filesystem::path(std::move(*native));
}

}  // namespace platform
