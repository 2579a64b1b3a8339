#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "team/objects/obj_player.h"
#include "ui_kit/action_base.h"

// The eight sort buttons over a list of players: the roster, the daily training and the market
// each give their container, their receiver and their players.
namespace Views::scrolls {

using repositories::players::objects::ObjPlayer;

struct ObjSortPlayersScroll {
  engine::Handle<engine::Object> SortMenuContainer;
  std::function<void(std::vector<ObjPlayer>)> OnReceivedNewModels;
  std::vector<ObjPlayer> PlayersList;
  // When set, each click sorts what it returns (the list as shown now) instead of PlayersList.
  std::function<std::vector<ObjPlayer>()> CurrentPlayers;
  bool SetFirstYellow = true;
};

class SortPlayersScroll : public core::SceneAgentBase {
 public:
  // One loading step more; the buttons one frame later.
  void Load(ObjSortPlayersScroll data);

 private:
  engine::Routine BuildButtons();
  ObjSortPlayersScroll _data;
};

}  // namespace Views::scrolls

namespace Actions::sortPlayers {

using repositories::players::objects::ObjPlayer;

class SortPlayersBase : public core::ActionBase {
 public:
  engine::Handle<engine::Object> Parent;
  std::function<void(std::vector<ObjPlayer>)> OnReceivedNewModels;
  std::vector<ObjPlayer> PlayersList;
  std::function<std::vector<ObjPlayer>()> CurrentPlayers;

  void DisableMenu();
  void SetGrey();
  void SetYellow();

 protected:
  void OnClickAction() override;
  // The base only completes a loading step; each sort hands its sorted list first.
  virtual void GetPlayersSort();
  // Stable: equal keys keep the list's order.
  void SortBy(const std::function<std::int32_t(const ObjPlayer&)>& key, bool ascending);
};

#define HOOPREIGN_SORT_ACTION(Name)                                  \
  class Name : public SortPlayersBase {                              \
   public:                                                           \
    static std::vector<ObjPlayer> Sorted(std::vector<ObjPlayer> ps); \
                                                                     \
   protected:                                                        \
    void GetPlayersSort() override;                                  \
  };
HOOPREIGN_SORT_ACTION(SortPlayersByLevel)
HOOPREIGN_SORT_ACTION(SortPlayersByAge)
HOOPREIGN_SORT_ACTION(SortPlayersByInside)
HOOPREIGN_SORT_ACTION(SortPlayersByOutside)
HOOPREIGN_SORT_ACTION(SortPlayersByHandle)
HOOPREIGN_SORT_ACTION(SortPlayersByDefense)
HOOPREIGN_SORT_ACTION(SortPlayersByRebounds)
HOOPREIGN_SORT_ACTION(SortPlayersByPosition)
#undef HOOPREIGN_SORT_ACTION

// The key of the position sort: the last position, or -1 (last) for a player without any.
std::int32_t LastPosition(const ObjPlayer& player);

}  // namespace Actions::sortPlayers
