// SPDX-License-Identifier: GPL-3.0-or-later
// The ID3 tag readers and the in-place ID3v2 writer on typical files: a 4096-
// byte 2.3 tag with the usual text frames, the same with a 200 KB picture
// (which reading passes over), and an ID3v1 tag.
#include <benchmark/benchmark.h>

#include "trackmeta/testsupport/ID3TagBytes.h"
#include "ID3v1.h"
#include "ID3v2.h"

namespace {

using namespace std::string_literals;
using namespace trackmeta::id3::testing;

// The `s` suffix on the COMM body keeps its embedded zero bytes; a plain literal would end at the
// first one and leave the frame empty.
std::string TextFrames() {
  return Frame23("TIT2", AnsiText("A title of some length")) +
         Frame23("TPE1", AnsiText("An artist")) + Frame23("TALB", AnsiText("An album")) +
         Frame23("TRCK", AnsiText("3/12")) + Frame23("TYER", AnsiText("2004")) +
         Frame23("TCON", AnsiText("(13)Pop")) + Frame23("COMM", "\0eng\0A comment"s) +
         Frame23("TENC", AnsiText("LAME"));
}

std::string TypicalFile() {
  const std::string frames = TextFrames();
  // The padding fills what the 10-byte tag header and the frames leave of 4096 bytes: 300 bytes of
  // frames would get 3786. The frames must stay within 4086 bytes, or the unsigned subtraction
  // wraps.
  return Tag(3, frames, 4096 - 10 - frames.size()) + Audio(200000);
}

std::string FileWithPicture() {
  const std::string picture = "\0image/jpeg\0\x03\0"s + std::string(200000, '\xAB');
  return Tag(3, TextFrames() + Frame23("APIC", picture), 1000) + Audio(200000);
}

void ReadID3v2(benchmark::State& state, const std::string& bytes) {
  TagFile file(bytes);
  trackmeta::TID3v2 tag;
  for (auto _ : state) {
    // An empty title counts as a failure too, so a read that succeeds without finding the frames
    // is not timed as a good one.
    if (!tag.ReadFromFile(file.Path()) || tag.Title().empty()) state.SkipWithError("read failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ID3v2ReadTypical(benchmark::State& state) { ReadID3v2(state, TypicalFile()); }
void BM_ID3v2ReadWithPicture(benchmark::State& state) { ReadID3v2(state, FileWithPicture()); }

void BM_ID3v2SaveKeepingTheTagLength(benchmark::State& state) {
  TagFile file(TypicalFile());
  trackmeta::TID3v2 tag;
  // Loads the fields once, untimed; no field changes afterwards, so each save writes the same
  // content over the same file.
  tag.ReadFromFile(file.Path());
  for (auto _ : state) {
    if (!tag.SaveToFile(file.Path())) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ID3v1Read(benchmark::State& state) {
  // "TAG" and 125 filler bytes make the 128 bytes an ID3v1 tag takes at the end of a file.
  TagFile file(Audio(200000) + "TAG"s + std::string(125, 'x'));
  trackmeta::TID3v1 tag;
  for (auto _ : state) {
    if (!tag.ReadFromFile(file.Path()) || !tag.Exists()) state.SkipWithError("read failed");
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ID3v2ReadTypical);
BENCHMARK(BM_ID3v2ReadWithPicture);
BENCHMARK(BM_ID3v2SaveKeepingTheTagLength);
BENCHMARK(BM_ID3v1Read);

}  // namespace

// Defines main, so it stands outside the unnamed namespace.
BENCHMARK_MAIN();
