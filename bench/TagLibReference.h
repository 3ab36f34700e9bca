// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reference the format benchmarks compare against: TagLib reading a
// file's properties (fast style) and basic tags.
#include <benchmark/benchmark.h>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <string>

namespace bench {

// False when TagLib cannot read the file, its tag or its properties.
inline bool ReadWithTagLib(const std::string& path) {
  TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Fast);
  if (file.isNull() || file.tag() == nullptr || file.audioProperties() == nullptr) return false;
  const TagLib::Tag* tag = file.tag();
  benchmark::DoNotOptimize(tag->title().to8Bit());
  benchmark::DoNotOptimize(tag->artist().to8Bit());
  benchmark::DoNotOptimize(tag->album().to8Bit());
  benchmark::DoNotOptimize(tag->track());
  const TagLib::AudioProperties* properties = file.audioProperties();
  benchmark::DoNotOptimize(properties->lengthInMilliseconds());
  benchmark::DoNotOptimize(properties->bitrate());
  benchmark::DoNotOptimize(properties->sampleRate());
  benchmark::DoNotOptimize(properties->channels());
  return true;
}

}  // namespace bench
