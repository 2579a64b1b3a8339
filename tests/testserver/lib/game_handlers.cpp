// The endpoints whose answer depends on the form or changes the club: each reads and writes the
// account's copy of the fixture answers, so later reads of the same account show the change.
#include <algorithm>
#include <optional>

#include "game_server.h"

namespace testserver {
namespace {

using Json = GameServer::Json;

// The server's own error texts for the codes it answers with.
const char* kNotEnoughCoins = "Insufficient coins";
const char* kNotEnoughGems = "Insufficient gems";

std::optional<long long> ParseInt(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    size_t used = 0;
    long long value = std::stoll(text, &used);
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<long long> FormInt(const Pairs& form, std::string_view key) {
  const std::string* value = Find(form, key);
  return value ? ParseInt(*value) : std::nullopt;
}

std::string FormText(const Pairs& form, std::string_view key) {
  const std::string* value = Find(form, key);
  return value ? *value : std::string();
}

// Numbers arrive as integers or as texts with group separators ("1,500", "12.500,00 ").
long long Num(const Json& value) {
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number()) return static_cast<long long>(value.get<double>());
  if (!value.is_string()) return 0;
  std::string text = value.get<std::string>();
  for (size_t pos; (pos = text.find(",00 ")) != std::string::npos;) text.erase(pos, 4);
  std::erase_if(text, [](char c) { return c == ',' || c == '.' || c == ' '; });
  return ParseInt(text).value_or(0);
}

long long Member(const Json& object, const char* key) {
  return object.is_object() && object.contains(key) ? Num(object[key]) : 0;
}

// A refusal of the game's rules: HTTP 400 with the game's error code.
HttpReply Reject(int code, const std::string& message) { return GameServer::Fail(400, code, message); }

Json* FindBy(Json& array, const char* key, long long id) {
  if (!array.is_array()) return nullptr;
  for (Json& item : array) {
    if (item.is_object() && item.contains(key) && Num(item[key]) == id) return &item;
  }
  return nullptr;
}

Json* FindByText(Json& array, const char* key, const std::string& text) {
  if (!array.is_array()) return nullptr;
  for (Json& item : array) {
    if (item.is_object() && item.contains(key) &&
        (item[key].is_string() ? item[key].get<std::string>() : item[key].dump()) == text)
      return &item;
  }
  return nullptr;
}

// The line-up and team settings of a saved game order, from the form the client posts.
Json GameOrderFromForm(const Pairs& form, const Json& previous) {
  Json order = previous.is_object() ? previous : Json::object();
  Json line_up = order.value("lineUp", Json::object());
  if (!line_up.contains("startersNum")) line_up["startersNum"] = 5;
  if (!line_up.contains("startersPositions")) line_up["startersPositions"] = 5;
  if (!line_up.contains("benchNum")) line_up["benchNum"] = 5;
  std::map<long long, Json> entries;  // by element position
  for (const auto& [key, value] : form) {
    // player[3][position], player[3][players_id]
    if (key.rfind("player[", 0) != 0) continue;
    size_t close = key.find(']');
    if (close == std::string::npos || key.size() < close + 3 || key[close + 1] != '[' || key.back() != ']') continue;
    auto index = ParseInt(key.substr(7, close - 7));
    if (!index || *index < 0) continue;
    std::string member = key.substr(close + 2, key.size() - close - 3);
    Json& entry = entries[*index];
    if (!entry.is_object()) entry = Json{{"position", 0}, {"playersId", 0}};
    if (member == "position") entry["position"] = ParseInt(value).value_or(0);
    if (member == "players_id") entry["playersId"] = ParseInt(value).value_or(0);
  }
  Json players = Json::array();
  for (auto& [index, entry] : entries) players.push_back(entry);
  line_up["players"] = players;
  order["lineUp"] = line_up;
  Json config = order.value("teamConfig", Json::object());
  config["shooter1PlayerId"] = FormInt(form, "shooter_1").value_or(0);
  config["shooter2PlayerId"] = FormInt(form, "shooter_2").value_or(0);
  config["shooter3PlayerId"] = FormInt(form, "shooter_3").value_or(0);
  for (const char* tactic : {"offensive", "speed", "trap", "pressure"}) config[tactic] = FormText(form, tactic);
  order["teamConfig"] = config;
  return order;
}

// The club's purse: "coins" (locked ones included), "lockedCoins", "bills" (gems).
class Purse {
 public:
  explicit Purse(Json& economy) : economy_(economy) {
    if (!economy_.is_object()) economy_ = Json{{"coins", 0}, {"lockedCoins", 0}, {"bills", 0}};
  }
  long long Coins() const { return Member(economy_, "coins"); }
  long long FreeCoins() const { return Coins() - Member(economy_, "lockedCoins"); }
  long long Gems() const { return Member(economy_, "bills"); }
  void AddCoins(long long n) { economy_["coins"] = Coins() + n; }
  void AddGems(long long n) { economy_["bills"] = Gems() + n; }
  // Takes the price in coins ("COINS") or gems (anything else); false when it is not there.
  std::optional<HttpReply> Pay(long long price, bool coins) {
    if (coins && FreeCoins() < price) return Reject(140002, kNotEnoughCoins);
    if (!coins && Gems() < price) return Reject(140003, kNotEnoughGems);
    coins ? AddCoins(-price) : AddGems(-price);
    return std::nullopt;
  }

 private:
  Json& economy_;
};

void AddStock(Json& stocks, const std::string& kind, long long n) {
  if (!stocks.is_object()) stocks = Json::object();
  Json& item = stocks[kind];
  if (!item.is_object()) item = Json::object();
  item["totalItems"] = Member(item, "totalItems") + n;
}

}  // namespace

void GameServer::RegisterHandlers() {
  auto economy = [this](Club& club) -> Json& { return Result(club, "GET /v1/user/economy"); };
  auto stocks = [this](Club& club) -> Json& { return Result(club, "GET /v1/user/conditionItems"); };
  auto roster = [this](Club& club) -> Json& { return Result(club, "GET /v1/user/roster"); };

  // Game order: the default one, and one per league match.
  handlers_["POST /v1/user/gameOrderPositions"] = [this](Context& c) {
    Json& order = Result(c.club, "GET /v1/user/gameOrderPositions");
    order = GameOrderFromForm(c.request.form, order);
    return Ok(order);
  };
  handlers_["POST /v1/user/gameOrderForMatchPositions"] = [this](Context& c) {
    std::string key = "POST /v1/user/getGameOrderForMatchPositions@scheduler_central_id=" +
                      FormText(c.request.form, "scheduler_central_id");
    Json base = Result(c.club, "GET /v1/user/gameOrderPositions");
    bool had = DocText(c.club, key).has_value();
    Json& order = Result(c.club, key);
    order = GameOrderFromForm(c.request.form, had ? order : base);
    return Ok(order);
  };
  handlers_["POST /v1/user/getGameOrderForMatchPositions"] = [this](Context& c) {
    auto own = DocText(c.club, "POST /v1/user/getGameOrderForMatchPositions@scheduler_central_id=" +
                                   FormText(c.request.form, "scheduler_central_id"));
    if (own) return HttpReply{200, *own};
    return Ok(Result(c.club, "GET /v1/user/gameOrderPositions"));  // no own order yet: the default
  };

  // Players: the own roster first, then everyone else the league knows.
  handlers_["POST /v1/player"] = [this, roster](Context& c) {
    auto id = FormInt(c.request.form, "playersId");
    if (!id) return Reject(160008, "player doesn't exist");
    if (Json* own = FindBy(roster(c.club), "players_id", *id)) return Ok(*own);
    if (Json* other = FindBy(Result(c.club, "POST /v1/player"), "players_id", *id)) return Ok(*other);
    return Reject(160008, "player doesn't exist");
  };
  handlers_["POST /v1/user/firePlayer"] = [this, roster](Context& c) {
    Json& players = roster(c.club);
    auto id = FormInt(c.request.form, "players_id");
    Json* player = id ? FindBy(players, "players_id", *id) : nullptr;
    if (!player) return Reject(1600009, "The player does not belong on this team");
    if (Member((*player).value("selling", Json::object()), "transfer_date_end") > 0) {
      return Reject(1600027, "You can't fire a transferable player");
    }
    if (players.size() <= 8) {
      return Reject(1600018, "A team can not have less than 8 players. Transferable players are excluded temporally "
                           "due to they can be sold");
    }
    long long fired = *id;
    players.erase(std::remove_if(players.begin(), players.end(),
                                 [fired](const Json& p) { return Member(p, "players_id") == fired; }),
                  players.end());
    for (const char* key : {"GET /v1/user/gameOrderPositions", "GET /v1/user/bestGameOrder"}) {
      Json& order = Result(c.club, key);
      if (!order.is_object() || !order.contains("lineUp")) continue;
      for (Json& entry : order["lineUp"]["players"]) {
        if (Member(entry, "playersId") == fired) entry["playersId"] = 0;
      }
      for (const char* shooter : {"shooter1PlayerId", "shooter2PlayerId", "shooter3PlayerId"}) {
        if (Member(order["teamConfig"], shooter) == fired) order["teamConfig"][shooter] = 0;
      }
    }
    return Ok(Json::array());
  };
  handlers_["POST /v1/user/sellPlayer"] = [this, roster](Context& c) {
    auto id = FormInt(c.request.form, "players_id");
    Json* player = id ? FindBy(roster(c.club), "players_id", *id) : nullptr;
    if (!player) return Reject(1600009, "The player does not belong on this team");
    long long price = FormInt(c.request.form, "price").value_or(0);
    if (price <= 0) return Reject(150005, "You have to set a minimum player selling price");
    Json selling{{"transfer_id", 7000 + *id}, {"transfer_date_end", 86400}, {"transfer_list_type", "SALE"},
                 {"initial_coins", price}, {"initial_ingots", 0}, {"active_offer", 0},
                 {"team_with_active_offer", nullptr}, {"team_id_with_active_offer", 0}};
    Json answer{{"players_id", *id}};
    answer.update(selling);
    (*player)["selling"] = answer;
    return Ok(answer);
  };

  // The day schedule: every league match of one day, or the empty day.
  handlers_["POST /v1/user/scheduler"] = [this](Context& c) {
    std::string day = FormText(c.request.form, "date");
    Json matches = Json::array();
    for (const Json& m : Result(c.club, "POST /v1/user/scheduler")) {
      if (!day.empty() && Resolve(m.value("date", "")).rfind(day, 0) == 0) matches.push_back(m);
    }
    if (!matches.empty()) return Ok(matches);
    return Ok(Json{{"date", day}, {"game_simulations_id", 0}, {"scheduler_central_id", 0}, {"home", ""},
                   {"home_score", 0}, {"home_users_team_id", 0}, {"away", ""}, {"away_score", 0},
                   {"away_users_team_id", 0}, {"gameOrderConfig", nullptr}});
  };

  // Shop: condition packs and coin packs for gems, gem packs for real money.
  for (auto [path, kind] : {std::pair{"/v1/user/storeMoraleItems", "morales"},
                            std::pair{"/v1/user/storeRestsItems", "rests"},
                            std::pair{"/v1/user/storeInjuriesItems", "injuries"}}) {
    std::string list = std::string("GET ") + path;
    std::string stock_kind = kind;
    handlers_[std::string("POST ") + path] = [this, list, stock_kind, economy, stocks](Context& c) {
      auto code = FormInt(c.request.form, "code");
      Json* pack = code ? FindBy(Result(c.club, list), "code", *code) : nullptr;
      if (!pack) return Reject(1700001, "This product not exists");
      Purse purse(economy(c.club));
      if (auto failed = purse.Pay(Member(*pack, "price"), (*pack).value("PriceType", "GEMS") == "COINS")) {
        return *failed;
      }
      AddStock(stocks(c.club), stock_kind, Member(*pack, "items"));
      return Ok(Json{{"economy", economy(c.club)}, {"conditionItems", stocks(c.club)}});
    };
  }
  handlers_["POST /v1/user/storeGemsItems"] = [this, economy](Context& c) {
    Json* pack = FindByText(Result(c.club, "GET /v1/user/storeCoinsItems"), "productId",
                            FormText(c.request.form, "productId"));
    if (!pack) return Reject(1700001, "This product not exists");
    Purse purse(economy(c.club));
    if (auto failed = purse.Pay(Num((*pack)["amount"]), false)) return *failed;
    purse.AddCoins(Num((*pack)["quantity"]));
    return Ok(economy(c.club));
  };
  handlers_["POST /v1/user/consumePurchase"] = [this, economy](Context& c) {
    Json* pack = FindByText(Result(c.club, "GET /v1/user/storeAllItems"), "productId",
                            FormText(c.request.form, "productId"));
    if (!pack) return Reject(1700001, "This product not exists");
    Purse(economy(c.club)).AddGems(Num((*pack)["quantity"]));
    return Ok(economy(c.club));
  };

  // Warm-ups and intensifiers.
  handlers_["POST /v1/user/intensifiers/buy"] = [this, economy](Context& c) {
    Json& list = Result(c.club, "GET /v1/user/intensifiers/configs");
    Json* kind = FindByText(list, "code", FormText(c.request.form, "code"));
    if (!kind) return Reject(1700001, "This product not exists");
    const Json& config = (*kind)["warmUpConfig"];
    Purse purse(economy(c.club));
    if (auto failed = purse.Pay(Member(config, "price"), config.value("priceType", "") == "COINS")) return *failed;
    Json& owned = (*kind)["warmUpCumulative"];
    owned["total"] = Member(owned, "total") + std::max<long long>(1, Member(config, "items"));
    return Ok(list);
  };
  handlers_["POST /v1/user/warmUp/buy"] = [this, economy](Context& c) {
    Json& list = Result(c.club, "GET /v1/user/warmUp/configs");
    std::string code = FormText(c.request.form, "code");
    Json* kind = FindByText(list, "code", code);
    if (!kind) return Reject(1700001, "This product not exists");
    long long quantity = std::max<long long>(1, FormInt(c.request.form, "quantity").value_or(1));
    const Json& config = (*kind)["warmUpConfig"];
    Json& making = (*kind)["warmUpCreating"];
    long long held = Member((*kind)["warmUpCumulative"], "total") + Member(making, "total");
    if (Member(config, "cumulativeMax") > 0 && held + quantity > Member(config, "cumulativeMax")) {
      return Reject(2400005, "Maximum number of this warm-up type for your level has been reached");
    }
    Purse purse(economy(c.club));
    if (auto failed = purse.Pay(Member(config, "price") * quantity, config.value("priceType", "") == "COINS")) {
      return *failed;
    }
    making["total"] = Member(making, "total") + quantity;
    Json& queue = Result(c.club, "GET /v1/user/warmUp/creating");
    if (!queue.is_object()) queue = Json{{"warmUpCreating", Json::array()}, {"gemsToEndAll", 0}, {"timeToEndAll", 0}};
    long long time = Member(queue, "timeToEndAll");
    for (long long i = 0; i < quantity; ++i) {
      time += std::max<long long>(60, Member(config, "time"));
      queue["warmUpCreating"].push_back(Json{{"code", code}, {"status", "CREATING"}, {"timeToFinish", time}, {"isSpent", 0}});
    }
    queue["timeToEndAll"] = time;
    queue["gemsToEndAll"] = (time + 899) / 900;
    return Ok(list);
  };
  handlers_["POST /v1/user/warmUp/finishAll"] = [this, economy](Context& c) {
    Json& queue = Result(c.club, "GET /v1/user/warmUp/creating");
    Purse purse(economy(c.club));
    if (auto failed = purse.Pay(Member(queue, "gemsToEndAll"), false)) return *failed;
    for (Json& kind : Result(c.club, "GET /v1/user/warmUp/configs")) {
      Json& making = kind["warmUpCreating"];
      kind["warmUpCumulative"]["total"] = Member(kind["warmUpCumulative"], "total") + Member(making, "total");
      making["total"] = 0;
    }
    queue = Json{{"warmUpCreating", Json::array()}, {"gemsToEndAll", 0}, {"timeToEndAll", 0}};
    return Ok(Json::array());
  };

  // Challenges: protective alarms and lives.
  handlers_["POST /v1/user/challenge/buyAlarm"] = [this, economy](Context& c) {
    auto id = FormInt(c.request.form, "challengeAlarmConfigId");
    Json* offer = id ? FindBy(Result(c.club, "GET /v1/user/challenge/getAlarmsConfig"), "challengeAlarmConfigId", *id)
                     : nullptr;
    if (!offer) return Reject(1700001, "This product not exists");
    Json& state = Result(c.club, "GET /v1/user/challenge/challengeAlarm");
    if (!state.is_object()) state = Json::object();
    if (Member(state, "remainingTime") > 0 && (*offer).value("type", "") == "SECURITYGUARD") {
      return Reject(2000003, "You can not buy the security guard when you have the protection activated");
    }
    Purse purse(economy(c.club));
    if (auto failed = purse.Pay(Member(*offer, "amount"), (*offer).value("payment", "") == "COINS")) return *failed;
    state["remainingTime"] = Member(state, "remainingTime") + Member(*offer, "time");
    state["lastAlarmUsed"] = *offer;
    return Ok(state);
  };
  handlers_["POST /v1/user/challenge/lives"] = [this, economy](Context& c) {
    Json& lives = Result(c.club, "GET /v1/user/challenge/lives");
    if (!lives.is_object()) lives = Json::object();
    if (Member(lives, "lives") >= Member(lives, "maxLives")) return Reject(0, "All lives are there already");
    Purse purse(economy(c.club));
    if (auto failed = purse.Pay(Member(lives, "liveIngots"), false)) return *failed;
    lives["lives"] = Member(lives, "lives") + 1;
    if (Member(lives, "lives") >= Member(lives, "maxLives")) lives["timeRemainingNextLive"] = 0;
    return Ok(lives);
  };
  handlers_["POST /v1/user/challenge/battleCollectReward"] = [this, economy](Context& c) {
    Json& status = Result(c.club, "GET /v1/user/challenge/battleStatus");
    Json bag = status.is_object() ? status.value("rewardToCollect", Json()) : Json();
    if (!bag.is_object() || Member(bag, "rewardToCollectId") != FormInt(c.request.form, "rewardBattleId").value_or(-1)) {
      return Reject(0, "No bag to open");
    }
    status["rewardToCollect"] = nullptr;
    const Json& won = Result(c.club, "POST /v1/user/challenge/battleCollectReward");
    Purse purse(economy(c.club));
    if (won.contains("coins") && won["coins"].is_object()) purse.AddCoins(Member(won["coins"], "quantity"));
    if (won.contains("gems") && won["gems"].is_object()) purse.AddGems(Member(won["gems"], "quantity"));
    return Ok(won);
  };

  // Notifications.
  prefix_handlers_["GET /v1/user/notificationsMarkOneAsRead/"] = [this](Context& c) {
    auto id = ParseInt(c.request.path.substr(c.request.path.rfind('/') + 1));
    if (!id) return GameServer::Fail(404, 404, "No such notification");
    Json& unread = Result(c.club, "POST /v1/user/notifications");
    if (unread.is_array()) {
      long long read = *id;
      unread.erase(std::remove_if(unread.begin(), unread.end(),
                                  [read](const Json& n) { return Member(n, "id") == read; }),
                   unread.end());
    }
    return Ok(unread);
  };
  handlers_["POST /v1/user/notificationsMarkAllAsRead"] = [this](Context& c) {
    Json& unread = Result(c.club, "POST /v1/user/notifications");
    unread = Json::array();
    return Ok(unread);
  };
  handlers_["POST /v1/user/settings/notifications"] = [this](Context& c) {
    Json& switches = Result(c.club, "GET /v1/user/settings/notifications");
    std::string code = FormText(c.request.form, "code"), type = FormText(c.request.form, "type");
    for (Json& s : switches) {
      if (s.value("code", "") == code && s.value("type", "") == type) {
        s["notifActivated"] = !s.value("notifActivated", false);
        return Ok(switches);
      }
    }
    return Reject(0, "No such notification switch");
  };

  // Tutorial steps.
  handlers_["POST /v1/user/tutorial"] = [this](Context& c) {
    std::string type = FormText(c.request.form, "type");
    auto step = FormInt(c.request.form, "step");
    if (type.empty() || !step) return Reject(0, "A step needs a type and a number");
    Json& status = Result(c.club, "GET /v1/user/tutorial");
    if (!status.is_object()) status = Json{{"tutorialByType", Json::array()}};
    Json* entry = FindByText(status["tutorialByType"], "type", type);
    if (!entry) {
      status["tutorialByType"].push_back(Json{{"type", type}, {"step", 0}, {"stepsTotal", *step}, {"done", false}});
      entry = &status["tutorialByType"].back();
    }
    (*entry)["step"] = *step;
    // Each scene records the step to open next, so the last one records stepsTotal + 1.
    (*entry)["done"] = *step > Member(*entry, "stepsTotal");
    Result(c.club, "POST /v1/user/getTutorial") = status;
    return Ok(status);
  };

  // Rewards, tasks and task groups.
  handlers_["POST /v1/user/rewards"] = [this, economy](Context& c) {
    long long id = FormInt(c.request.form, "usersRewardsId").value_or(-1);
    Json* owner = nullptr;
    for (Json& task : Result(c.club, "GET /v1/user/tasksActive")) {
      if (task.value("rewardToCollect", Json()).is_object() && Member(task["rewardToCollect"], "usersRewardsId") == id)
        owner = &task;
    }
    Json& achievements = Result(c.club, "GET /v1/user/getAchievements");
    if (!owner && achievements.is_object() && achievements.contains("items")) {
      for (Json& item : achievements["items"]) {
        if (item.value("rewardToCollect", Json()).is_object() &&
            Member(item["rewardToCollect"], "usersRewardsId") == id)
          owner = &item;
      }
    }
    if (!owner) return Reject(0, "No reward to collect");
    const Json reward = owner->value("reward", Json::object());
    std::string subtype = reward.value("subtype", "");
    Purse purse(economy(c.club));
    if (subtype == "coins") purse.AddCoins(Num(reward.value("reward", Json(0))));
    if (subtype == "bills") purse.AddGems(Num(reward.value("reward", Json(0))));
    (*owner)["rewardToCollect"] = nullptr;
    Json& rewards = Result(c.club, "GET /v1/user/rewards");
    std::string code = reward.value("code", "");
    for (auto it = rewards.begin(); it != rewards.end(); ++it) {
      if (it->value("code", "") == code) {
        rewards.erase(it);
        break;
      }
    }
    return Ok(rewards);
  };
  handlers_["POST /v1/user/tasks/done"] = [this](Context& c) {
    Json& tasks = Result(c.club, "GET /v1/user/tasksActive");
    auto id = FormInt(c.request.form, "usersTasksId");
    Json* task = id ? FindBy(tasks, "usersTasksId", *id) : nullptr;
    if (!task) return Reject(0, "No such task");
    if (!(*task).value("rewardToCollect", Json()).is_object()) {
      (*task)["rewardToCollect"] = Json{{"usersRewardsId", 9000 + *id}};
      Result(c.club, "GET /v1/user/rewards").push_back((*task).value("reward", Json::object()));
    }
    return Ok(tasks);
  };
  handlers_["POST /v1/user/tasks/discarded"] = [this](Context& c) {
    Json& tasks = Result(c.club, "GET /v1/user/tasksActive");
    auto id = FormInt(c.request.form, "usersTasksId");
    Json* task = id ? FindBy(tasks, "usersTasksId", *id) : nullptr;
    if (!task) return Reject(0, "No such task");
    if (!(*task).value("discardable", false)) return Reject(0, "This task cannot be discarded");
    (*task)["status"] = "DISCARDED";
    long long gone = *id;
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                               [gone](const Json& t) { return Member(t, "usersTasksId") == gone; }),
                tasks.end());
    return Ok(tasks);
  };
  handlers_["POST /v1/user/tasks/activeGroup"] = [this](Context& c) {
    Json& groups = Result(c.club, "GET /v1/user/tasks/activeGroup");
    Json* group = FindByText(groups, "code", FormText(c.request.form, "group"));
    if (!group) return Reject(0, "No such task group");
    Json chosen = *group;  // the active group comes first
    groups.erase(groups.begin() + (group - &groups[0]));
    groups.insert(groups.begin(), chosen);
    return Ok(groups);
  };

  // Facilities.
  handlers_["POST /v1/user/level-upgrade"] = [this, economy](Context& c) {
    Json& levels = Result(c.club, "GET /v1/user/level/refreshStatus");
    std::string code = FormText(c.request.form, "upgradeLevel");
    if (!levels.is_object() || !levels.contains(code)) return Reject(130004, "Action forbidden to this level");
    Json& facility = levels[code];
    if (facility.value("status", "NORMAL") == "IMPROVING") return Reject(130003, "Level is still upgrading");
    long long level = Member(facility, "level");
    if (code != "stadium" && levels.contains("stadium") && level >= Member(levels["stadium"], "level")) {
      return Reject(130001,
                  "To improve this level, first you'll have to improve other levels. The sports center indicates "
                  "which levels you've unlocked");
    }
    Json* config = FindByText(Result(c.club, "GET /v1/user/allLevelsConfig"), "name", code);
    Json* next = config ? FindBy((*config)["status"], "level", level + 1) : nullptr;
    if (!next) return Reject(130004, "Action forbidden to this level");
    Purse purse(economy(c.club));
    if (auto failed = purse.Pay(Member(*next, "coins"), true)) return *failed;
    facility["status"] = "IMPROVING";
    facility["remainingTime"] = Member(*next, "time");
    facility["time"] = Member(*next, "time");
    facility["ingots"] = std::max<long long>(1, Member(*next, "time") / 720);
    return Ok(levels);
  };
  handlers_["POST /v1/user/buyLevelUpgrade"] = [this, economy](Context& c) {
    Json& levels = Result(c.club, "GET /v1/user/level/refreshStatus");
    std::string code = FormText(c.request.form, "upgradeLevel");
    if (!levels.is_object() || !levels.contains(code) || levels[code].value("status", "NORMAL") != "IMPROVING") {
      return Reject(130004, "Action forbidden to this level");
    }
    Json& facility = levels[code];
    Purse purse(economy(c.club));
    if (auto failed = purse.Pay(Member(facility, "ingots"), false)) return *failed;
    long long level = Member(facility, "level") + 1;
    facility["level"] = level;
    facility["status"] = "NORMAL";
    facility["remainingTime"] = 0;
    facility["ingots"] = 0;
    if (Json* config = FindByText(Result(c.club, "GET /v1/user/allLevelsConfig"), "name", code)) {
      if (Json* now = FindBy((*config)["status"], "level", level)) facility["capacity"] = Member(*now, "capacity");
      if (Json* next = FindBy((*config)["status"], "level", level + 1)) {
        facility["coins"] = Member(*next, "coins");
        facility["time"] = Member(*next, "time");
      }
    }
    return Ok(levels);
  };

  // Economy: the marketing income, bounded by the bank.
  handlers_["GET /v1/user/economy-collect"] = [this, economy](Context& c) {
    Json& levels = Result(c.club, "GET /v1/user/level/refreshStatus");
    long long income = levels.is_object() && levels.contains("marketing") ? Member(levels["marketing"], "capacity") : 0;
    long long bank = levels.is_object() && levels.contains("bank") ? Member(levels["bank"], "capacity") : 0;
    Purse purse(economy(c.club));
    if (bank > 0 && purse.Coins() >= bank) {
      return Reject(140005, "The bank is full, you can upgrade it in 'Facilities' section to get more capacity");
    }
    long long gain = bank > 0 ? std::min(income, bank - purse.Coins()) : income;
    purse.AddCoins(gain);
    return Ok(economy(c.club));
  };

  // Rewarded video and the daily visit.
  handlers_["POST /v1/user/rewards/video"] = [this, economy, stocks](Context& c) {
    Json& video = Result(c.club, "GET /v1/user/rewards/video");
    if (!video.is_object() || !video.value("showVideos", false)) return Reject(0, "No videos now");
    std::string type = FormText(c.request.form, "type");
    if (type == "gem") {
      if (!video.value("isActive", false)) return Reject(0, "Today's gem is already won");
      Purse(economy(c.club)).AddGems(1);
      video["isActive"] = false;
    } else if (type == "morales" || type == "rests" || type == "injuries") {
      AddStock(stocks(c.club), type, 1);
    } else {
      return Reject(0, "No such video reward");
    }
    Json answer = video;
    answer["economy"] = economy(c.club);
    answer["conditionItems"] = stocks(c.club);
    return Ok(answer);
  };
  handlers_["POST /v1/gamification/newSession"] = [this, economy, stocks](Context& c) {
    Json& visit = Result(c.club, "GET /v1/gamification/newSession");
    if (!visit.is_object() || visit.value("isRewardCollectedToday", false)) return Reject(0, "Reward already collected");
    long long day = std::min<long long>(4, std::max<long long>(0, Member(visit, "recurrenceDays"))) + 1;
    const Json prize = visit.value("winDay" + std::to_string(day), Json::object());
    Purse purse(economy(c.club));
    if (Member(prize, "coins") != 0) {
      purse.AddCoins(Member(prize, "coins"));
    } else {
      purse.AddGems(Member(prize, "ingots"));
    }
    const Json bonus = prize.value("conditions", Json::object());
    std::string kind = bonus.value("type", "");
    if (!kind.empty()) AddStock(stocks(c.club), kind, Member(bonus, "qty"));
    visit["isRewardCollectedToday"] = true;
    visit["displayInfo"] = false;
    return Ok(Json{{"economy", economy(c.club)}, {"conditionItems", stocks(c.club)}, {"sessionStatus", visit}});
  };

  // Training and condition items.
  handlers_["POST /v1/user/trainings"] = [this, economy, roster](Context& c) {
    auto block_id = FormInt(c.request.form, "trainings_id");
    Json* block = block_id ? FindBy(Result(c.club, "POST /v1/user/trainingsBlocks"), "trainingId", *block_id) : nullptr;
    if (!block) return Reject(0, "No such training");
    auto id = FormInt(c.request.form, "players_id");
    Json* player = id ? FindBy(roster(c.club), "players_id", *id) : nullptr;
    if (!player) return Reject(1600009, "The player does not belong on this team");
    Json& trainings = (*player)["trainings"];
    if (trainings.is_object() && !trainings.value("isAvailableToTrain", true)) {
      return Reject(0, "This player has trained today");
    }
    bool coins = FormText(c.request.form, "type") != "ingots";
    Purse purse(economy(c.club));
    if (auto failed = purse.Pay(Num((*block)[coins ? "coins" : "ingots"]), coins)) return *failed;
    for (const char* skill : {"inside", "outside", "handle", "rebound", "defense", "stamina"}) {
      if (player->contains(skill)) (*player)[skill] = std::min<long long>(99, Member(*player, skill) + Member(*block, skill));
    }
    if (!trainings.is_object()) trainings = Json::object();
    trainings["isAvailableToTrain"] = false;
    return Ok(*player);
  };
  handlers_["POST /v1/user/applyConditionsToPlayer"] = [this, stocks, roster](Context& c) {
    auto id = FormInt(c.request.form, "playersId");
    Json* player = id ? FindBy(roster(c.club), "players_id", *id) : nullptr;
    if (!player || !(*player).contains("conditions")) return Reject(1600009, "The player does not belong on this team");
    Json& stock = stocks(c.club);
    const std::pair<const char*, const char*> kinds[] = {
        {"numMorales", "morales"}, {"numRests", "rests"}, {"numInjuries", "injuries"}};
    for (auto [key, kind] : kinds) {
      long long n = FormInt(c.request.form, key).value_or(0);
      if (n < 0 || n > Member(stock.value(kind, Json::object()), "totalItems")) return Reject(0, "Not enough items");
    }
    Json& conditions = (*player)["conditions"];
    for (auto [key, kind] : kinds) {
      long long n = std::min(FormInt(c.request.form, key).value_or(0), Member(conditions[kind], "strikeItemsToComplete"));
      if (n <= 0) continue;
      Json& condition = conditions[kind];
      long long effect = Member(condition, "itemEffect") * n;
      long long quantity = Member(condition, "quantity");
      condition["quantity"] = std::string(kind) == "injuries" ? std::max<long long>(0, quantity - effect)
                                                             : std::min<long long>(100, quantity + effect);
      condition["strikeItemsToComplete"] = Member(condition, "strikeItemsToComplete") - n;
      AddStock(stock, kind, -n);
    }
    return Ok(conditions);
  };

  // Players market: bids on the agency's listings.
  auto listing = [this](Club& club, long long transfer_id) -> Json* {
    for (const char* key : {"POST /v1/user/agencyPlayers@type=sale", "POST /v1/user/agencyPlayers@type=top"}) {
      if (Json* entry = FindBy(Result(club, key), "transfer_id", transfer_id)) return entry;
    }
    return nullptr;
  };
  auto bid = [this, economy, listing](Context& c, long long gems_fee) {
    auto transfer_id = FormInt(c.request.form, "transfer_id");
    Json* entry = transfer_id ? listing(c.club, *transfer_id) : nullptr;
    if (!entry) return Reject(1600012, "Player is not in the transfer list");
    Json& selling = (*entry)["player"]["selling"];
    if (!selling.is_object()) selling = Json::object();
    long long offer = FormInt(c.request.form, "offer").value_or(0);
    bool buy_now = FormInt(c.request.form, "buyNow").value_or(0) == 1;
    Purse purse(economy(c.club));
    if (buy_now && selling.value("transfer_list_type", "") == "TOP") {
      if (auto failed = purse.Pay(Member(selling, "initial_ingots") + gems_fee, false)) return *failed;
      selling["transfer_date_end"] = 0;
      return Ok(selling);
    }
    if (offer < Member(selling, "initial_coins")) return Reject(1600017, "Offer is lower than selling price");
    if (offer <= Member(selling, "active_offer")) return Reject(1600011, "Exist a greatest offer over this player");
    if (purse.FreeCoins() < offer) {
      return Reject(140004, "You haven't enough coins available. They are being used in active offers to players");
    }
    if (gems_fee > 0) {
      if (auto failed = purse.Pay(gems_fee, false)) return *failed;
    }
    const Json team = Result(c.club, "GET /v1/user/teamInfo");
    selling["active_offer"] = offer;
    selling["team_with_active_offer"] = team.value("teamName", "");
    selling["team_id_with_active_offer"] = team.value("teamId", 0);
    (*entry)["isUserOfferActive"] = true;
    (*entry)["isUserBulling"] = true;
    Json& buying = Result(c.club, "GET /v1/user/buyingPlayers");
    if (!FindBy(buying, "transfer_id", *transfer_id)) buying.push_back(*entry);
    return Ok(selling);
  };
  handlers_["POST /v1/user/makeOffer"] = [this, bid](Context& c) { return bid(c, 0); };
  handlers_["POST /v1/user/noLevelGemsOffer"] = [this, bid](Context& c) {
    return bid(c, Member(Result(c.club, "POST /v1/user/noLevelGemsCost"), "gemsToPay"));
  };
  handlers_["POST /v1/user/agencyPlayerInfo"] = [this, listing](Context& c) {
    auto transfer_id = FormInt(c.request.form, "transferId");
    Json* entry = transfer_id ? listing(c.club, *transfer_id) : nullptr;
    if (!entry) return Reject(1600012, "Player is not in the transfer list");
    return Ok(Json{{"player", (*entry)["player"]}, {"career", Result(c.club, "POST /v1/player/career")}});
  };

  // Profile and small acknowledgements.
  handlers_["POST /v1/user/profile"] = [this](Context& c) {
    std::string team_name = FormText(c.request.form, "teamName");
    std::string mail = FormText(c.request.form, "username");
    if (mail.empty()) mail = FormText(c.request.form, "email");
    for (const Account& other : accounts_) {
      if (other.id == c.account.id) continue;
      if (!team_name.empty() && other.team_name == team_name) return Reject(21, "Team name exists");
      if (!mail.empty() && other.username == mail) return Reject(19, "Email or password not valid");
    }
    Json& team = Result(c.club, "GET /v1/user/teamInfo");
    if (!team_name.empty() && team.is_object()) {
      team["teamName"] = team_name;
      c.account.team_name = team_name;
      for (Json& p : Result(c.club, "GET /v1/user/roster")) {
        if (p.contains("team") && p["team"].is_object()) p["team"]["teamName"] = team_name;
      }
    }
    if (!mail.empty()) c.account.username = mail;
    std::string password = FormText(c.request.form, "password");
    if (!password.empty()) c.account.password = password;
    std::string language = FormText(c.request.form, "language");
    if (!language.empty()) c.account.language = language;
    return Ok(Json::array());
  };
  handlers_["DELETE /v1/user/deleteAccount"] = [this](Context& c) {
    int id = c.account.id;  // c.account and c.club go away here
    std::erase_if(sessions_, [id](const auto& session) { return session.second == id; });
    std::erase_if(accounts_, [id](const Account& a) { return a.id == id; });
    clubs_.erase(id);
    return Ok(Json::array());
  };
  for (const char* ack : {"POST /v1/user/postRateApp", "POST /v1/pushNotifications/saveUserData",
                          "POST /v1/google/signInUser"}) {
    handlers_[ack] = [](Context&) { return Ok(Json::array()); };
  }
}

}  // namespace testserver
