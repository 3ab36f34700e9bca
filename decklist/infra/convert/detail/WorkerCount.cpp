// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/WorkerCount.h"

#include <algorithm>

namespace decklist::infra::convert::detail {

// Divides the jobs by the full rounds they fill, rounding up, within what memory allows: 40 jobs
// on 15 cores fill 2 rounds and get 20 workers.
std::size_t WorkersFor(std::size_t jobs, std::size_t cores, std::size_t memoryAllows) {
  cores = std::max<std::size_t>(cores, 1);
  std::size_t workers = jobs;
  if (jobs > cores) {
    const std::size_t rounds = jobs / cores;
    workers = (jobs + rounds - 1) / rounds;
  }
  return std::clamp<std::size_t>(std::min(workers, memoryAllows), 1, std::max<std::size_t>(jobs, 1));
}

}  // namespace decklist::infra::convert::detail
