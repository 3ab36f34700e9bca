// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/AudioSource.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "infra/convert/detail/ConversionError.h"
#include "infra/convert/detail/FfmpegLog.h"

namespace decklist::infra::convert::detail {
namespace {

// Opens a local file with libavformat, picks its first audio stream and a decoder for it, and then
// answers questions about length and position. The constructor throws at the first check that
// fails, so a finished object has a stream and a decoder. The length comes from the stream's own
// field, then its DURATION tag, then the container, and DurationIsExact follows the same order to
// tell how far that figure can be relied on.
[[noreturn]] void ThrowUnreadable(const std::string& pathText, const std::string& reason) {
  throw ConversionError(ConversionStatus::SourceUnreadable, "cannot read " + pathText + ": " + reason);
}

// stat follows symbolic links, so a link to a regular file passes. This runs before FFmpeg opens
// the path.
void RequireRegularFile(const std::filesystem::path& path, const std::string& pathText) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) ThrowUnreadable(pathText, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) ThrowUnreadable(pathText, "not a regular file");
}

}  // namespace

AudioSource::AudioSource(const std::filesystem::path& path) : pathText_(path.string()) {
  SilenceFfmpegLog();
  RequireRegularFile(path, pathText_);

  // "file:" keeps a name with a colon from being taken for a protocol, and the
  // white list keeps a playlist-like source from opening anything but files.
  AVDictionary* options = nullptr;
  CheckAv(av_dict_set(&options, "protocol_whitelist", "file", 0), ConversionStatus::SourceUnreadable,
          "cannot read " + pathText_);
  AVFormatContext* opened = nullptr;
  const std::string url = "file:" + pathText_;
  // Nothing between here and the free can throw; the call may replace the
  // dictionary with the options it did not use.
  const int openResult = avformat_open_input(&opened, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  // avformat_open_input frees the context itself on failure.
  CheckAv(openResult, ConversionStatus::SourceUnreadable, "cannot read " + pathText_);
  container_.reset(opened);
  // Some formats say little in their header, so this reads ahead into the packets to fill in the
  // codec parameters checked below.
  CheckAv(avformat_find_stream_info(container_.get(), nullptr), ConversionStatus::SourceUnreadable,
          "cannot read " + pathText_);

  for (unsigned i = 0; i < container_->nb_streams; ++i) {
    AVStream* candidate = container_->streams[i];
    if (candidate->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
      // The stream belongs to container_ and lives as long as it does.
      stream_ = candidate;
      break;
    }
  }
  if (stream_ == nullptr) ThrowUnreadable(pathText_, "no audio stream");
  codec_ = avcodec_find_decoder(stream_->codecpar->codec_id);
  if (codec_ == nullptr) {
    ThrowUnreadable(pathText_, std::string("no decoder for ") + avcodec_get_name(stream_->codecpar->codec_id));
  }
  if (stream_->codecpar->sample_rate <= 0 || stream_->codecpar->ch_layout.nb_channels <= 0) {
    ThrowUnreadable(pathText_, "the audio stream has no sample rate or channels");
  }
}

std::optional<double> AudioSource::DurationSeconds() const {
  if (const auto own = OwnDurationSeconds()) return own;
  if (container_->duration != AV_NOPTS_VALUE && container_->duration > 0) {
    // The container counts in units of AV_TIME_BASE, a millionth of a second: 205120000 gives
    // 205.12 s.
    return static_cast<double>(container_->duration) / AV_TIME_BASE;
  }
  return std::nullopt;
}

bool AudioSource::DurationIsExact() const {
  // Even the stream's own length can be an estimate, since libavformat may fill it in from the bit
  // rate.
  if (OwnDurationSeconds()) return container_->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
  // The container's length is the longest stream's: the audio's only when
  // nothing else (a video, say) plays beside it.
  return DurationSeconds().has_value() && container_->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE &&
         OnlyStreamThatPlays();
}

std::optional<double> AudioSource::OwnDurationSeconds() const {
  if (stream_->duration != AV_NOPTS_VALUE && stream_->duration > 0) return SecondsOf(stream_->duration);
  // Matroska states each track's length as a tag ("00:03:25.120000000").
  const AVDictionaryEntry* tag = av_dict_get(stream_->metadata, "DURATION", nullptr, 0);
  unsigned hours = 0;
  unsigned minutes = 0;
  double seconds = 0.0;
  // All three parts must parse, with minutes and seconds below 60; anything else counts as no
  // stated length.
  if (tag != nullptr && std::sscanf(tag->value, "%u:%u:%lf", &hours, &minutes, &seconds) == 3 && minutes < 60 &&
      seconds >= 0.0 && seconds < 60.0) {
    // The tag "00:03:25.120000000" gives 0 + 180 + 25.12 = 205.12 s.
    const double total = hours * 3600.0 + minutes * 60.0 + seconds;
    if (total > 0.0) return total;
  }
  return std::nullopt;
}

bool AudioSource::OnlyStreamThatPlays() const {
  for (unsigned i = 0; i < container_->nb_streams; ++i) {
    const AVStream* other = container_->streams[i];
    // A cover picture is listed as a video stream but takes no playing time, so it does not count.
    if (other == stream_ || (other->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) continue;
    const AVMediaType type = other->codecpar->codec_type;
    if (type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_VIDEO) return false;
  }
  return true;
}

double AudioSource::StartSeconds() const {
  return stream_->start_time == AV_NOPTS_VALUE ? 0.0 : SecondsOf(stream_->start_time);
}

double AudioSource::SecondsOf(int64_t timestamp) const {
  // With a time base of 1/44100, timestamp 88200 is 2 s.
  return static_cast<double>(timestamp) * av_q2d(stream_->time_base);
}

double AudioSource::ReadFraction() const {
  if (container_->pb == nullptr) return 0.0;
  const int64_t size = avio_size(container_->pb);
  const int64_t position = avio_tell(container_->pb);
  // avio_size gives a negative error code when the size cannot be told; the test also keeps the
  // division from a zero size.
  if (size <= 0 || position < 0) return 0.0;
  return static_cast<double>(position) / static_cast<double>(size);
}

}  // namespace decklist::infra::convert::detail
