// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How many files a batch has under way at once. A file's conversion is
// serial (the encoder is), so a batch of one round and a bit more would
// leave every core but one idle while its last file runs alone: 16 files on
// 15 cores would take two files' time. With the few extra files under way
// beside the others, the threads (one per core) take turns between them and
// the batch takes about 16/15 of a file's time. So the files are spread
// evenly over as many full rounds as the cores allow: at most cores +
// cores / rounds at once (under twice the cores), never more than memory
// allows.
#include <cstddef>

namespace decklist::infra::convert::detail {

// Workers for `jobs` files on `cores` cores when memory holds `memoryAllows`
// workers; at least one.
std::size_t WorkersFor(std::size_t jobs, std::size_t cores, std::size_t memoryAllows);

}  // namespace decklist::infra::convert::detail
