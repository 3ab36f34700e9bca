// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A view of a track list that shows only the rows matching a text: its
// title, artist, album or file name contains the text, case ignored, or
// the pinyin initials of its title, artist or album do ("yldb" finds
// "月亮代表我的心"). The text each row is searched in is made once and kept
// by the row's path until the row's texts change, so a keystroke costs one
// search per row.
#include <QSortFilterProxyModel>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/tracks/TrackModel.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

class TrackFilterModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit TrackFilterModel(QObject* parent = nullptr);

  // Shows the rows matching `text` (white space at its ends ignored); an
  // empty text shows every row.
  void SetFilterText(const QString& text);
  const QString& FilterText() const { return text_; }
  bool Filtering() const { return !needle_.isEmpty(); }
  // The list rows shown, ascending.
  std::vector<int> ShownRows() const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  struct Searched {
    std::string title, album, artist;  // the texts `text` was made of
    QString text;
  };
  const QString& SearchedText(const TrackRow& row) const;

  QString text_;
  QString needle_;  // case-folded
  mutable std::unordered_map<std::string, Searched> searched_;  // by the row's path
};

// The text a row is searched in: its four texts and the initials of three,
// case-folded, with a separator no typed text holds between them.
QString SearchedTextOf(const TrackRow& row);

}  // namespace decklist::core
