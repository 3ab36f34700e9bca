// SPDX-License-Identifier: GPL-3.0-or-later
// deckctl lyrics LIST [ROW...]: the lyrics of a list's tracks (or of the
// rows given) saved beside them, as the program's batch does it. The list
// itself is not changed.
#include <QJsonArray>
#include <QJsonObject>
#include <array>
#include <iostream>

#include "app/deckctl/Commands.h"
#include "app/deckctl/ExitStatus.h"
#include "app/deckctl/OutputText.h"
#include "app/deckctl/PlayerAccess.h"
#include "app/deckctl/RowPlaces.h"
#include "core/lyrics/BatchLyricsJob.h"
#include "core/player/PlayerLayout.h"
#include "app/AppNamespace.h"

namespace decklist::app::deckctl {
namespace {

// Resolves a list name and optional row numbers to tracks, runs one lyrics job over them and
// prints the result of each track, as JSON or as tab-separated lines. The list, its readability
// and the row numbers are checked before the job is built, so a wrong argument ends the command
// with no track tried. The tracks and the summary's results are paired by index, so both must stay
// in the same order. Only failed tracks change the exit status; tracks skipped or not found leave
// it fine.
constexpr std::array<const char*, 5> kOutcomeNames = {"saved", "skipped", "not found", "failed", "not tried"};

// The enumerator's number is the index, so kOutcomeNames must follow the order of LyricsOutcome,
// and a new outcome needs its name at the same position.
const char* OutcomeName(decklist::core::LyricsOutcome outcome) {
  return kOutcomeNames[static_cast<size_t>(outcome)];
}

}  // namespace

int RunLyrics(const Invocation& invocation, decklist::core::PlayerSession& session) {
  const decklist::core::ListId id = RequireList(session, invocation.operands.at(0));
  RequireReadable(session, id);
  const decklist::core::TrackModel& model = *session.Model(id);
  // The first operand is the list's name, so rows start at the second: "3" becomes position 2, and
  // a number beyond the list throws here.
  std::vector<int> rows = RowPlaces(std::span(invocation.operands).subspan(1), model.RowCount());
  if (invocation.operands.size() == 1)
    for (int row = 0; row < model.RowCount(); ++row) rows.push_back(row);
  std::vector<decklist::core::LyricsTrack> tracks;
  for (int row : rows) {
    const decklist::core::TrackRow& track = model.Row(row);
    // Rows keep the order typed and may repeat: "2 2" puts the same track in the job twice.
    tracks.push_back({track.path, track.title, track.artist});
  }
  decklist::core::BatchLyricsJob job(tracks, decklist::core::LyricsEndpoint::FromSettings());
  const decklist::core::BatchLyricsSummary summary = job.Run();

  if (invocation.json) {
    QJsonArray results;
    for (size_t i = 0; i < tracks.size(); ++i) {
      const decklist::core::LyricsTrackResult& result = summary.tracks[i];
      // The lyrics path is worked out from the track's path whatever the outcome, so it also
      // appears for a track that got no lyrics.
      results.append(QJsonObject{{"path", JsonText(tracks[i].path.Bytes())},
                                 {"lyrics", JsonText(decklist::core::PlayerLayout::LyricsFileFor(tracks[i].path).Bytes())},
                                 {"outcome", OutcomeName(result.outcome)},
                                 {"detail", JsonText(result.detail)}});
    }
    WriteJson(std::cout, QJsonObject{{"list", JsonText(session.Info(id)->Name)},
                                     {"saved", summary.saved},
                                     {"skipped", summary.skipped},
                                     {"notFound", summary.notFound},
                                     {"failed", summary.failed},
                                     {"tracks", results}});
  } else {
    for (size_t i = 0; i < tracks.size(); ++i) {
      const decklist::core::LyricsTrackResult& result = summary.tracks[i];
      std::cout << OutcomeName(result.outcome) << '\t' << Field(Utf8Of(tracks[i].path.Bytes()));
      // The third column is left out when there is no detail, so a line has two or three fields.
      if (!result.detail.empty()) std::cout << '\t' << Field(Utf8Of(result.detail));
      std::cout << '\n';
    }
    std::cout << summary.saved << " saved, " << summary.skipped << " skipped (lyrics there), " << summary.notFound
              << " not found, " << summary.failed << " failed\n";
  }
  std::cout.flush();
  return summary.failed > 0 ? ReportProblem(Counted(static_cast<size_t>(summary.failed), "track", "tracks") +
                                            " got no lyrics for a failure")
                            : kExitFine;
}

}  // namespace decklist::app::deckctl
