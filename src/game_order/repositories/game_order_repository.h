#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "game_order/objects/obj_game_order.h"
#include "game_order/server/posts.h"

namespace repositories::gameOrder {

// The counts of a game order's "lineUp".
class ObjGameOrderStruct : public core::ObjBase {
 public:
  std::int32_t StartersNum = 0;
  std::int32_t StartersPositions = 0;
  std::int32_t BenchNum = 0;
  OBJ_FIELDS(core::ObjBase, StartersNum, StartersPositions, BenchNum)
};

// Game-order JSON to records, and questions about a line-up. Queries without a JSON or record
// argument answer for the current game order (GameOrderConfig), which the constructor,
// SetGameOrderVar, GetGameOrder with a JSON, GetBestGameOrder and RepairGameOrder set: after a
// team description has been read, its game order stays current until the next of these.
//
// Reading: counts and entry members read 0 when missing or null, integers also from integer
// texts; "lineUp", its "players", "teamConfig" and its seven keys must be there, else the read
// raises MissingValueException. Tactics are lower-cased; a null one reads as the empty text.
class GameOrderRepository : public RepositoryBase<GameOrderRepository> {
 public:
  using ObjGameOrder = objects::ObjGameOrder;
  using ObjLineUpPlayer = objects::ObjLineUpPlayer;
  using ObjTactics = objects::ObjTactics;
  using LineUp = std::vector<ObjLineUpPlayer>;
  using ObjPostSaveGameOrder = ServerConexion::request::posts::ObjPostSaveGameOrder;
  using ObjPostSaveGameOrderForMatch = ServerConexion::request::posts::ObjPostSaveGameOrderForMatch;
  using ObjPostList = ServerConexion::request::posts::ObjPostList;
  using Action = std::function<void()>;

  static constexpr std::string_view TacticOffensive = "offensive";
  static constexpr std::string_view TacticSpeed = "speed";
  static constexpr std::string_view TacticTrap = "trap";
  static constexpr std::string_view TacticPressure = "pressure";
  struct Offensive {
    static constexpr std::string_view OffensiveInside = "inside";
    static constexpr std::string_view OffensiveBalanced = "balanced";
    static constexpr std::string_view OffensiveOutside = "outside";
  };
  struct Speed {
    static constexpr std::string_view SpeedSlow = "slow";
    static constexpr std::string_view SpeedNormal = "normal";
    static constexpr std::string_view SpeedFast = "fast";
  };
  struct Trap {
    static constexpr std::string_view TrapSometimes = "sometimes";
    static constexpr std::string_view TrapNormal = "normal";
    static constexpr std::string_view TrapOften = "often";
  };
  struct Pressure {
    static constexpr std::string_view PressureSometimes = "sometimes";
    static constexpr std::string_view PressureNormal = "normal";
    static constexpr std::string_view PressureOften = "often";
  };

  static inline engine::json::Node GameOrderConfig;

  GameOrderRepository();
  ~GameOrderRepository() override = default;

  virtual void SetGameOrderVar();

  // The whole current game order (after SetGameOrderVar), the reserve by rating included.
  ObjGameOrder GetGameOrder();
  // Makes `gameOrder` current; the reserve stays empty.
  ObjGameOrder GetGameOrder(const engine::json::Node& gameOrder);
  // Makes the best game order current, and reads it as GetGameOrder() does.
  ObjGameOrder GetBestGameOrder();

  ObjGameOrderStruct GetStruct();
  std::int32_t GetLineUpPositionsNumber();
  LineUp GetLineUpPlayers();
  static LineUp GetLineUpPlayers(const ObjGameOrder& gameOrder);
  // Entries below StartersPositions (negative slots too), in JSON order; empty ones kept.
  LineUp GetStarters(const std::optional<LineUp>& playersList = std::nullopt);
  // StartersPositions <= slot < StartersPositions + BenchNum, in JSON order.
  LineUp GetBench1();
  // Roster players without an entry, in roster order.
  std::vector<std::int32_t> GetReserve();
  // The reserve by General, highest first; equals keep roster order.
  std::vector<std::int32_t> ReorderReservePlayersByRating();
  ObjTactics GetTactics();
  // None when the player cannot be had (see PlayerRepository::GetPlayer).
  std::optional<players::objects::ObjPlayer> GetPlayerById(std::int32_t playerId);

  bool IsPlayerInGameOrder(std::int32_t playerId);
  static bool IsPlayerInGameOrder(std::int32_t playerId, const ObjGameOrder& gameOrder);
  bool IsPlayerStarter(std::int32_t playerId, const std::optional<LineUp>& starters = std::nullopt);
  // 0 <= position < startersNum.
  bool IsOnCourt(int position);
  // 0 <= position < starters positions + bench.
  bool IsInLineUp(int position);
  // These raise MissingValueException when no entry matches.
  int GetStarterPosition(std::int32_t playersId,
                         const std::optional<LineUp>& starters = std::nullopt);
  std::int32_t GetPositionPlayer(int position);
  static std::int32_t GetPositionPlayer(int position, const LineUp& lineUpPlayers);
  static std::string GetPositionName(int position);
  static bool IsShooter(const ObjGameOrder& gameOrder, std::int32_t playersId);
  // 1, 2 or 3 for the first shooter field holding the id, else 0.
  static int GetShooterKey(const ObjGameOrder& gameOrder, std::int32_t playersId);
  // The basketball position a player in that slot is rated at (bench 5+k: k); raises above 9.
  static int GetPositionToRate(int position);

  void SaveGameOrder(const ObjPostSaveGameOrder& body, Action callbackOk);
  void SaveGameOrderForMatch(const ObjPostSaveGameOrderForMatch& body, Action callbackOk);
  // Starters then bench, walked with one index counting every entry; empty slots add nothing.
  static ObjPostSaveGameOrderForMatch GetObjToPost(
      const ObjGameOrder& gameOrder, std::optional<std::int32_t> schedulerCentralId = std::nullopt);
  static void MountPostArray(std::vector<ObjPostList>& list, std::int32_t arrayPosition,
                             const ObjLineUpPlayer& entry);

  // Repairs the older shape (named line-up members) in place and makes it current.
  void RepairGameOrder(const engine::json::Node& gameOrder);

 protected:
  // The current JSON; before the slot's first reload, the default game order.
  static const engine::json::Node& Current();
  static ObjGameOrderStruct ReadStruct(const engine::json::Node& order);
  static LineUp ReadPlayers(const engine::json::Node& order);
  static ObjTactics ReadTactics(const engine::json::Node& order);
  ObjGameOrder ReadWhole();
};

// The game order kept for one scheduled league match; made by its screen, one per screen.
class GameOrderForMatchRepository : public GameOrderRepository {
 public:
  using ObjPostGetGameOrderForMatch = ServerConexion::request::posts::ObjPostGetGameOrderForMatch;

  GameOrderForMatchRepository() = default;

  // Blocking POST; the record of this instance's last successful fetch, or none.
  std::optional<ObjGameOrder> GetGameOrderForMatch(const ObjPostGetGameOrderForMatch& body);
  void RequestOk(const engine::json::Node& answer);
  void SetGameOrderVar() override;

  static inline engine::json::Node _gameOrderFormMatch;

 private:
  std::optional<ObjGameOrder> _objGameOrder;
};

}  // namespace repositories::gameOrder
