// SPDX-License-Identifier: GPL-3.0-or-later
// PlayerSession::AddFiles: the road every add takes.
#include "core/send/AddJob.h"
#include "core/send/AddRoute.h"
#include "core/session/PlayerSession.h"
#include "core/CoreNamespace.h"

namespace decklist::core {

// Picks the route from the whole batch and its origin, announces it to the prompts, and returns an
// already started job that the caller owns.
std::unique_ptr<send::AddJob> PlayerSession::AddFiles(ListId id, std::vector<send::FileToAdd> files,
                                                      send::AddPrompts& prompts, send::AddOptions options) {
  // Needs files and options intact, so it runs before both are moved.
  const send::AddRoute route = send::ChooseAddRoute(files, options.origin);
  prompts.RoadChosen(route);
  auto job = std::make_unique<send::AddJob>(*this, id, std::move(files), prompts, std::move(options), route);
  job->Start();
  return job;
}

}  // namespace decklist::core
