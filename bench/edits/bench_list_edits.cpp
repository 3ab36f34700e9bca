// SPDX-License-Identifier: GPL-3.0-or-later
// The list edits at 50,000 rows in one list, with the filter view the
// window keeps over the list attached: a sort, its undo, one keystroke of
// the filter to the rows shown, and removing 10,000 selected rows and its
// undo. Goals: sort < 150 ms, keystroke < 30 ms, removal < 100 ms, each
// undo < 100 ms.
//   bench_list_edits [--benchmark_...]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/edits/TrackFilterModel.h"
#include "core/session/PlayerSession.h"
#include "core/testsupport/TempPlayer.h"
#include "core/text/AnsiPath.h"

namespace {

using decklist::core::ListId;
using decklist::core::SortKey;

constexpr int kRows = 50000;
constexpr int kRemoved = 10000;

// Titles as a Chinese and Western collection mixes them; none of the files
// exist, so each row's title is its file name.
std::string TrackPath(int n) {
  static const std::array<const char*, 8> kWords = {"月亮代表我的心", "Yesterday", "小城故事", "甜蜜蜜",
                                                    "Let It Be", "青花瓷", "Hotel California", "稻香"};
  const unsigned mixed = static_cast<unsigned>(n) * 2654435761u;
  return decklist::core::Gbk(std::string("T:\\Music\\") + kWords[mixed % kWords.size()] + " " +
                       std::to_string(n) + ".mp3");
}

struct BigList {
  BigList() {
    std::vector<std::string> lines;
    for (int n = 0; n < kRows; ++n) lines.push_back(TrackPath(n));
    player.WriteList("big.m3u", lines);
    if (!session.Start()) std::abort();
    for (int i = 0; i < session.ListCount(); ++i)
      if (session.Model(session.IdAt(i))->RowCount() == kRows) id = session.IdAt(i);
    if (id == 0) std::abort();
    filter.setSourceModel(session.Model(id));
  }
  decklist::core::testing::TempPlayer player{'T'};
  decklist::core::PlayerSession session{[this] { return player.Drive(); }};
  decklist::core::TrackFilterModel filter;
  ListId id = 0;
};

BigList& List() {
  static BigList list;
  return list;
}

void BM_SortByTitle(benchmark::State& state) {
  BigList& list = List();
  bool descending = false;
  for (auto _ : state) {
    descending = !descending;
    benchmark::DoNotOptimize(list.session.Edits().Sort(list.id, SortKey::kTitle, descending));
  }
}
BENCHMARK(BM_SortByTitle)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_UndoSort(benchmark::State& state) {
  BigList& list = List();
  for (auto _ : state) {
    state.PauseTiming();
    list.session.Edits().Sort(list.id, SortKey::kArtist, state.iterations() % 2 == 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(list.session.Edits().Undo(list.id));
  }
}
BENCHMARK(BM_UndoSort)->Unit(benchmark::kMillisecond)->Iterations(6);

// After the first letter, each keystroke narrows or widens the filter.
void BM_FilterKeystroke(benchmark::State& state) {
  BigList& list = List();
  list.filter.SetFilterText(QStringLiteral("y"));  // the first makes each row's searched text
  const std::array<QString, 4> typed = {QStringLiteral("yl"), QStringLiteral("yld"), QStringLiteral("yl"),
                                        QStringLiteral("y")};
  size_t next = 0;
  for (auto _ : state) {
    list.filter.SetFilterText(typed[next++ % typed.size()]);
    benchmark::DoNotOptimize(list.filter.ShownRows());
  }
  list.filter.SetFilterText({});
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FirstFilterKeystroke(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto filter = std::make_unique<decklist::core::TrackFilterModel>();
    filter->setSourceModel(List().session.Model(List().id));
    state.ResumeTiming();
    filter->SetFilterText(QStringLiteral("y"));
    benchmark::DoNotOptimize(filter->ShownRows());
  }
}
BENCHMARK(BM_FirstFilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(3);

std::vector<int> EveryFifthRow() {
  std::vector<int> rows;
  for (int row = 0; row < kRemoved; ++row) rows.push_back(row * (kRows / kRemoved));
  return rows;
}

void BM_Remove10000Rows(benchmark::State& state) {
  BigList& list = List();
  const std::vector<int> rows = EveryFifthRow();
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.session.Edits().Remove(list.id, rows));
    state.PauseTiming();
    list.session.Edits().Undo(list.id);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Remove10000Rows)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_UndoRemove10000Rows(benchmark::State& state) {
  BigList& list = List();
  const std::vector<int> rows = EveryFifthRow();
  for (auto _ : state) {
    state.PauseTiming();
    list.session.Edits().Remove(list.id, rows);
    state.ResumeTiming();
    benchmark::DoNotOptimize(list.session.Edits().Undo(list.id));
  }
}
BENCHMARK(BM_UndoRemove10000Rows)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
