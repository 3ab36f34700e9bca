// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/edits/RowOrder.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "core/text/QtAnsi.h"
#include "core/CoreNamespace.h"

namespace decklist::core {
namespace {

// Works out sort orders as permutations of row indices and leaves the rows themselves untouched.
// SortedOrder first draws one value from each row, a number by SortedNumber or a collation key
// made from SortedText, and StableOrder then sorts the indices by comparing those values. A key
// comes from a column id by a switch, or from a name by the table of NamedKey entries.
struct NamedKey {
  std::string_view name;
  SortKey key;
};

constexpr std::array<NamedKey, 8> kKeyNames{{
    {"number", SortKey::kNumber},
    {"title", SortKey::kTitle},
    {"album", SortKey::kAlbum},
    {"artist", SortKey::kArtist},
    {"track", SortKey::kTrack},
    {"duration", SortKey::kDuration},
    {"bitrate", SortKey::kBitRate},
    {"file", SortKey::kFile},
}};

QCollator ChineseCollator() {
  QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
  // Runs of digits compare by value, so "Track 9" comes before "Track 10".
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

const std::string& SortedText(const TrackRow& row, SortKey key) {
  switch (key) {
    case SortKey::kTitle:
      return row.title;
    case SortKey::kAlbum:
      return row.album;
    case SortKey::kArtist:
      return row.artist;
    // Stands for kFile: SortedOrder calls this only for keys that SortsByText accepts.
    default:
      return row.path.Bytes();
  }
}

// A missing number sorts before every number, as an empty text does.
int64_t SortedNumber(const TrackRow& row, SortKey key) {
  constexpr int64_t kNone = INT64_MIN;
  switch (key) {
    case SortKey::kNumber:
      return row.number;
    case SortKey::kDuration:
      return row.durationMs ? *row.durationMs : kNone;
    case SortKey::kBitRate:
      return row.bitRateKbps ? *row.bitRateKbps : kNone;
    case SortKey::kTrack:
    // An album sort asks for the track number here, to break ties between rows of one album.
    case SortKey::kAlbum: {
      const auto number = LeadingNumber(row.track);
      return number ? *number : kNone;
    }
    default:
      return 0;
  }
}

// Chooses the branch SortedOrder takes. A title, artist or file key left out here would end in
// SortedNumber's default, where every row gets 0 and the order stays as it was.
bool SortsByText(SortKey key) {
  return key == SortKey::kTitle || key == SortKey::kAlbum || key == SortKey::kArtist || key == SortKey::kFile;
}

// The stable order of `count` rows; `compare(a, b)` is below, at or above
// zero as row a sorts before, with or after row b.
template <typename Compare>
std::vector<int> StableOrder(size_t count, bool descending, Compare compare) {
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  // Descending swaps the arguments instead of reversing the result. If rows 0 and 1 are equal,
  // neither is below the other in either direction, so 0 stays before 1; a reversed result would
  // put 1 first.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return descending ? compare(b, a) < 0 : compare(a, b) < 0; });
  return order;
}

}  // namespace

std::optional<SortKey> SortKeyOfColumn(int column) {
  switch (column) {
    case kColNumber:
      return SortKey::kNumber;
    case kColTitle:
      return SortKey::kTitle;
    case kColAlbum:
      return SortKey::kAlbum;
    case kColArtist:
      return SortKey::kArtist;
    case kColDuration:
      return SortKey::kDuration;
    case kColBitRate:
      return SortKey::kBitRate;
    case kColPath:
      return SortKey::kFile;
    default:
      return std::nullopt;
  }
}

std::optional<SortKey> SortKeyNamed(std::string_view name) {
  // The match is exact, case included.
  for (const NamedKey& entry : kKeyNames)
    if (entry.name == name) return entry.key;
  return std::nullopt;
}

std::optional<int> LeadingNumber(std::string_view text) {
  // Stopping at nine digits keeps the value at 999999999 or less, which fits a 32-bit int. "07/12"
  // stops at the slash after two digits and gives 7.
  size_t digits = 0;
  while (digits < text.size() && digits < 9 && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < digits; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

std::vector<int> SortedOrder(const std::vector<TrackRow>& rows, SortKey key, bool descending) {
  const auto numberCompare = [](int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); };
  if (!SortsByText(key)) {
    std::vector<int64_t> numbers;
    numbers.reserve(rows.size());
    for (const TrackRow& row : rows) numbers.push_back(SortedNumber(row, key));
    return StableOrder(rows.size(), descending, [&](int a, int b) {
      return numberCompare(numbers[static_cast<size_t>(a)], numbers[static_cast<size_t>(b)]);
    });
  }
  // One collation key per row makes each comparison a byte comparison.
  const QCollator collator = ChineseCollator();
  std::vector<QCollatorSortKey> texts;
  std::vector<int64_t> numbers;
  texts.reserve(rows.size());
  for (const TrackRow& row : rows) {
    texts.push_back(collator.sortKey(FromAnsi(SortedText(row, key))));
    // Filled for albums only; an empty `numbers` tells the comparison below that there is no
    // second key.
    if (key == SortKey::kAlbum) numbers.push_back(SortedNumber(row, key));
  }
  return StableOrder(rows.size(), descending, [&](int a, int b) {
    const int byText = texts[static_cast<size_t>(a)].compare(texts[static_cast<size_t>(b)]);
    // StableOrder swaps both rows at once, so a descending album sort turns the track numbers
    // round along with the albums.
    if (byText != 0 || numbers.empty()) return byText;
    return numberCompare(numbers[static_cast<size_t>(a)], numbers[static_cast<size_t>(b)]);
  });
}

}  // namespace decklist::core
