/*
 * Turns an in-app link into navigation by attaching a redirect behaviour to this object and
 * setting its target. AddGoTo splits the link at slashes: two parts go to GoToId as a kind and an
 * id, a single word goes to GoToView, and longer links are only logged. GoToId insists on a
 * positive id before it attaches anything. GoToView falls back on treating the word as a scene
 * name.
 */
#include "season/redirects/load_go_to_from_url.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <vector>

#include "app_core/utilities/json_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "market/actions/get_agency_player.h"
#include "season/redirects/season_redirects.h"
#include "season/repositories/scheduler_repository.h"
#include "season/show_pop_up_wait_regular_season.h"
#include "team/redirects/go_player_card.h"
#include "ui_kit/redirects/redirects.h"

namespace redirectsUrl {
namespace {

// One slash more means one part more, and empty parts are kept: "playerCard/12" gives two parts,
// "playerCard/" gives "playerCard" and an empty one, and an empty link gives one empty part. The
// parts point into the url's own text, so it must outlive them.
std::vector<std::string_view> Split(std::string_view url) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = url.find('/', start);
    parts.push_back(url.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// A positive decimal that fits, else 0.
std::int32_t PositiveId(std::string_view text) {
  // The empty test is needed because all_of is true for an empty range. Signs and spaces are
  // refused too, so "+5" gives 0.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return 0;
  return std::max(core::utilities::Parse::IntParseFast(text), 0);
}

}  // namespace

void LoadGoToFromUrl::AddGoTo(std::string_view url) {
  const std::vector<std::string_view> parts = Split(url);
  if (parts.size() > 1) {
    if (parts.size() == 2) {
      GoToId(parts[0], parts[1]);
    } else {
      engine::LogInfo("in-app link \"" + std::string(url) +
                      "\" has more than two parts; no navigation");
    }
    return;
  }
  GoToView(url);
}

void LoadGoToFromUrl::GoToId(std::string_view kind, std::string_view id) {
  const std::int32_t value = PositiveId(id);
  // Zero stands for every unusable id, so "playerCard/0" and "playerCard/x" both stop here.
  if (value <= 0) {
    engine::LogInfo("in-app link " + std::string(kind) + " with id \"" + std::string(id) +
                    "\"; no navigation");
    return;
  }
  if (kind == "regSesGame") {
    // An existing behaviour is reused, so a second link of the same kind replaces the id instead
    // of adding another redirect.
    GetOrAddBehaviour<redirects::regularSeason::GoGameBoxScore>()->GameSimulationId = value;
  } else if (kind == "playerCard") {
    GetOrAddBehaviour<redirects::playerCard::GoPlayerCard>()->PlayersId = value;
  } else if (kind == "gameOrderRegSeason") {
    GetOrAddBehaviour<redirects::regularSeason::GoGameOrderRegSeason>()->SchedulerCentralId = value;
  } else if (kind == "agencyPlayer") {
    auto* agency = GetOrAddBehaviour<Actions::playersMarket::GetAgencyPlayer>();
    agency->EnableLoading = true;
    agency->TransferId = value;
  }
}

void LoadGoToFromUrl::GoToView(std::string_view word) {
  // The empty link gets a button without a scene, whose click requests nothing.
  if (word == "challengeAlarm") {
    GetOrAddBehaviour<redirects::challenges::GoAlarms>();
  } else if (word == "challengeAssaultHistory") {
    GetOrAddBehaviour<redirects::challenges::GoChallengesHistory>();
  } else if (word == "infrastructures") {
    GetOrAddBehaviour<redirects::facilities::GoFacilities>();
  } else if (word == "battlesHistory") {
    GetOrAddBehaviour<redirects::battles::GoBattlesRevenge>();
  } else if (word == "gameOrderRegSeason") {
    using repositories::scheduler::SchedulerRepository;
    // Declared outside the try so that only the lookup is guarded; an exception from attaching the
    // redirect is not mistaken for a missing next match.
    std::int32_t next = 0;
    try {
      next = SchedulerRepository::Instance().GetNextMatchToPlay().SchedulerCenterId;
    } catch (const std::exception&) {
      // With no next match to read, the wait pop-up takes the place of the redirect.
      GetOrAddBehaviour<Actions::team::ShowPopUpWaitRegularSeason>();
      return;
    }
    GetOrAddBehaviour<redirects::regularSeason::GoGameOrderRegSeason>()->SchedulerCentralId = next;
  } else {
    // Any word not listed above is passed on unchanged as the scene, so a new special word needs
    // its own branch before this one.
    GetOrAddBehaviour<redirects::team::GoCustom>()->SetScene(std::string(word));
  }
}

}  // namespace redirectsUrl

ENGINE_REGISTER_BEHAVIOUR(redirectsUrl::LoadGoToFromUrl, "redirectsUrl.LoadGoToFromUrl")
