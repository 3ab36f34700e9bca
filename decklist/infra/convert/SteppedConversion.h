// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// AudioConverter::ConvertUncommitted taken a stretch of audio at a time, so
// that a batch's threads can take turns between more files than there are
// threads: any thread may take the next step, one at a time. A failure ends
// the conversion at once (its temporary file removed) and shows in Result().
#include <filesystem>
#include <memory>

#include "infra/convert/AudioConverter.h"

namespace decklist::infra::convert {

namespace detail {
class FileConversion;
}

class SteppedConversion {
 public:
  // Opens the source and the output. `progress` runs on the thread of each
  // step and must outlive the object.
  SteppedConversion(const ConversionSettings& settings, const std::filesystem::path& source,
                    const std::filesystem::path& destination, const ConversionProgress& progress);
  ~SteppedConversion();
  SteppedConversion(const SteppedConversion&) = delete;
  SteppedConversion& operator=(const SteppedConversion&) = delete;

  // Converts about `seconds` more of the audio; once it is all in, finishes
  // the output. False when the conversion has ended, well or not.
  bool Step(double seconds);
  // Once Step returned false: as ConvertUncommitted's.
  ConversionResult& Result() { return result_; }

 private:
  // Runs `part`, ending the conversion with its failure if it throws.
  template <typename Part>
  void Guarded(Part&& part);

  std::filesystem::path source_;
  std::unique_ptr<detail::FileConversion> conversion_;
  ConversionResult result_;
};

}  // namespace decklist::infra::convert
