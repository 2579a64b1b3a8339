// Market and shop: selling and bidding for players, the shop, the economy, rewarded videos and
// the daily visit (rewards and tasks are in rewards.cpp).
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "handlers/handlers.h"

namespace testserver::handlers {
namespace {

// A listing of the agency, on sale or among the top players.
Json* Listing(Context& c, long long transfer_id) {
  // The sale list is searched before the top players. The pointer leads into the stored list
  // itself, so what Bid writes through it stays, and it must not be used after an entry of that
  // list is erased.
  for (const char* key :
       {"POST /v1/user/agencyPlayers@type=sale", "POST /v1/user/agencyPlayers@type=top"}) {
    if (Json* entry = FindBy(c.Result(key), "transfer_id", transfer_id)) return entry;
  }
  return nullptr;
}

// A bid on a listing, or buying a top player now; gems_fee is added in gems.
HttpReply Bid(Context& c, long long gems_fee) {
  // A fee of 0 marks an ordinary bid. Refusals come before any payment or change to the offer, and
  // the path splits into an outright purchase in gems and a bid in coins.
  auto transfer_id = FormInt(c.request.form, "transfer_id");
  Json* entry = transfer_id ? Listing(c, *transfer_id) : nullptr;
  if (!entry) return Reject(1600012, "Player is not in the transfer list");
  const Json& levels = c.Result("GET /v1/user/level/refreshStatus");
  const long long agency =
      levels.is_object() && levels.contains("fa") ? Member(levels["fa"], "level") : 0;
  // Paying a fee lifts the level limit. An answer without an "fa" facility counts as level 0, so
  // then any player with a higher "playerMaxLevel" needs the fee.
  if (gems_fee == 0 && Member(*entry, "playerMaxLevel") > agency)
    return Reject(150006, "This player is above your agency's level: pay the fee to bid");
  Json& selling = (*entry)["player"]["selling"];
  if (!selling.is_object()) selling = Json::object();
  long long offer = FormInt(c.request.form, "offer").value_or(0);
  bool buy_now = FormInt(c.request.form, "buyNow").value_or(0) == 1;
  Purse purse(Economy(c));
  // A superstar is bought outright, also through the fee road (which sends "buyNow" 0).
  if ((buy_now || gems_fee > 0) && selling.value("transfer_list_type", "") == "TOP") {
    // Price and fee are taken in one payment, so the club pays both or neither: 40 gems plus a fee
    // of 5 need 45.
    if (auto failed = purse.Pay(Member(selling, "initial_ingots") + gems_fee, false))
      return *failed;
    selling["transfer_date_end"] = 0;
    // Answer and player are copied because selling refers into the top list, and the entry behind
    // it is erased below. Replying with selling itself after that would read an erased entry.
    const Json answer = selling;
    Json bought = (*entry)["player"];
    const Json team = c.Result("GET /v1/user/teamInfo");
    bought["team"] =
        Json{{"teamId", team.value("teamId", 0)}, {"teamName", team.value("teamName", "")}};
    bought["selling"] = answer;
    Roster(c).push_back(std::move(bought));
    Json& top = c.Result("POST /v1/user/agencyPlayers@type=top");
    for (auto it = top.begin(); it != top.end(); ++it) {
      // Erasing invalidates the iterator, so the loop has to stop right there.
      if (Member(*it, "transfer_id") == *transfer_id) {
        top.erase(it);
        break;
      }
    }
    return Ok(answer);
  }
  // An offer must reach the starting price and be strictly above the best bid. With a start of
  // 1000 and a bid of 1500, 1500 is refused and 1501 passes. A missing offer counts as 0.
  if (offer < Member(selling, "initial_coins"))
    return Reject(1600017, "Offer is lower than selling price");
  if (offer <= Member(selling, "active_offer"))
    return Reject(1600011, "Exist a greatest offer over this player");
  if (purse.FreeCoins() < offer) {
    return Reject(
        140004,
        "You haven't enough coins available. They are being used in active offers to players");
  }
  // The fee is taken after all checks on the offer, so a bid that is too low or not covered costs
  // no gems.
  if (gems_fee > 0) {
    if (auto failed = purse.Pay(gems_fee, false)) return *failed;
  }
  const Json team = c.Result("GET /v1/user/teamInfo");
  selling["active_offer"] = offer;
  selling["team_with_active_offer"] = team.value("teamName", "");
  selling["team_id_with_active_offer"] = team.value("teamId", 0);
  (*entry)["isUserOfferActive"] = true;
  (*entry)["isUserBulling"] = true;
  Json& buying = c.Result("GET /v1/user/buyingPlayers");
  // A club that raises its bid already has the listing here; the check keeps it from appearing
  // twice.
  if (!FindBy(buying, "transfer_id", *transfer_id)) buying.push_back(*entry);
  return Ok(selling);
}

// What a listing costs now: the best bid, or the starting price without one.
long long ListingPrice(const Json& entry) {
  const Json& selling =
      entry.contains("player") ? entry["player"].value("selling", Json::object()) : Json::object();
  // With a starting price of 1000 and no bid this gives 1000; after a bid of 1500 it gives 1500.
  // Both the price filter and the price sorting use it.
  const long long offer = Member(selling, "active_offer");
  return offer > 0 ? offer : Member(selling, "initial_coins");
}

long long SortKey(const Json& entry, const std::string& field) {
  const Json& player = entry.value("player", Json::object());
  if (field == "price") return ListingPrice(entry);
  if (field == "age") return Member(player, "age");
  if (field == "rating") return Member(player, "general");
  return Member(entry, "remainingTime");  // "end_date" and anything else
}

// The listings on sale that pass the search form's filters, in the form's order. An empty value
// or 0 sets no bound; a position asked for with 1 keeps the players who play it.
Json Search(Context& c) {
  const Pairs& form = c.request.form;
  const Json& all =
      c.Result("POST /v1/user/playersFaSearch").value("transferListSALE", Json::array());
  auto bound = [&](const char* key) {
    // Missing, unreadable, zero and negative values all mean no bound.
    const long long v = FormInt(form, key).value_or(0);
    return v > 0 ? std::optional<long long>(v) : std::nullopt;
  };
  std::vector<std::string> positions;
  for (const char* key : {"is_c", "is_pf", "is_sf", "is_sg", "is_pg"})
    if (FormInt(form, key).value_or(0) == 1) positions.emplace_back(key);
  const auto age_min = bound("ageMin"), age_max = bound("ageMax");
  const auto rating_min = bound("ratingMin"), rating_max = bound("ratingMax");
  const auto max_price = bound("maxPrice");
  Json found = Json::array();
  for (const Json& entry : all) {
    const Json& player = entry.value("player", Json::object());
    bool plays = positions.empty();
    // Several positions widen the search: asking for "is_c" and "is_pf" keeps a player who plays
    // either. With none asked for, plays is already true.
    for (const std::string& key : positions) plays = plays || Member(player, key.c_str()) == 1;
    const long long age = Member(player, "age"), rating = Member(player, "general");
    // Bounds are inclusive, so an "ageMin" of 20 keeps a player aged 20. A missing age or rating
    // reads as 0 and so fails any minimum.
    if (!plays || (age_min && age < *age_min) || (age_max && age > *age_max) ||
        (rating_min && rating < *rating_min) || (rating_max && rating > *rating_max) ||
        (max_price && ListingPrice(entry) > *max_price))
      continue;
    found.push_back(entry);
  }
  const std::string field = FormText(form, "orderBy[0][order]");
  if (!field.empty()) {
    const bool desc = FormText(form, "orderBy[0][sort]") == "desc";
    // Equal keys keep their stored order in both directions, which is why descending swaps the
    // comparison instead of reversing the list. The comparison must stay strict, as the sort
    // requires. Without an order field the stored order stands.
    std::stable_sort(found.begin(), found.end(), [&](const Json& a, const Json& b) {
      return desc ? SortKey(a, field) > SortKey(b, field) : SortKey(a, field) < SortKey(b, field);
    });
  }
  return Json{{"transferListSALE", found}};
}

}  // namespace

void Market(Routes& routes) {
  routes.Add("POST /v1/user/playersFaSearch", [](Context& c) { return Ok(Search(c)); });
  routes.Add("POST /v1/user/sellPlayer", [](Context& c) {
    auto id = FormInt(c.request.form, "players_id");
    Json* player = id ? FindBy(Roster(c), "players_id", *id) : nullptr;
    if (!player) return Reject(1600009, "The player does not belong on this team");
    long long price = FormInt(c.request.form, "price").value_or(0);
    if (price <= 0) return Reject(150005, "You have to set a minimum player selling price");
    // The transfer id is derived from the player's id, so player 12 is listed as 7012 and selling
    // him again gives the same id. The new listing replaces the player's old "selling" block.
    Json selling{{"transfer_id", 7000 + *id},
                 {"transfer_date_end", 86400},
                 {"transfer_list_type", "SALE"},
                 {"initial_coins", price},
                 {"initial_ingots", 0},
                 {"active_offer", 0},
                 {"team_with_active_offer", nullptr},
                 {"team_id_with_active_offer", 0}};
    Json answer{{"players_id", *id}};
    answer.update(selling);
    (*player)["selling"] = answer;
    return Ok(answer);
  });

  // Shop: condition packs for gems (coin and gem packs: handlers/store.cpp).
  for (auto [path, kind] : {std::pair{"/v1/user/storeMoraleItems", "morales"},
                            std::pair{"/v1/user/storeRestsItems", "rests"},
                            std::pair{"/v1/user/storeInjuriesItems", "injuries"}}) {
    std::string list = std::string("GET ") + path;
    std::string stock_kind = kind;
    // The handler runs long after this loop has ended, so the path and stock kind are captured by
    // value; references to these locals would dangle.
    routes.Add(std::string("POST ") + path, [list, stock_kind](Context& c) {
      auto code = FormInt(c.request.form, "code");
      Json* pack = code ? FindBy(c.Result(list), "code", *code) : nullptr;
      if (!pack) return Reject(1700001, "This product not exists");
      Purse purse(Economy(c));
      // A pack without a "PriceType" costs gems. The stock grows after the payment, so a refused
      // purchase adds nothing.
      if (auto failed =
              purse.Pay(Member(*pack, "price"), (*pack).value("PriceType", "GEMS") == "COINS")) {
        return *failed;
      }
      AddStock(Stocks(c), stock_kind, Member(*pack, "items"));
      return Ok(Json{{"economy", Economy(c)}, {"conditionItems", Stocks(c)}});
    });
  }

  // Economy: the marketing income, bounded by the bank.
  routes.Add("GET /v1/user/economy-collect", [](Context& c) {
    Json& levels = c.Result("GET /v1/user/level/refreshStatus");
    long long income = levels.is_object() && levels.contains("marketing")
                           ? Member(levels["marketing"], "capacity")
                           : 0;
    long long bank =
        levels.is_object() && levels.contains("bank") ? Member(levels["bank"], "capacity") : 0;
    Purse purse(Economy(c));
    if (bank > 0 && purse.Coins() >= bank) {
      return Reject(
          140005,
          "The bank is full, you can upgrade it in 'Facilities' section to get more capacity");
    }
    // The income is cut to the room left: with a bank of 10000, 9500 coins and an income of 800,
    // the gain is 500. A missing bank or a capacity of 0 sets no limit. Locked coins count towards
    // the full bank.
    long long gain = bank > 0 ? std::min(income, bank - purse.Coins()) : income;
    purse.AddCoins(gain);
    return Ok(Economy(c));
  });

  // Rewarded video and the daily visit.
  routes.Add("POST /v1/user/rewards/video", [](Context& c) {
    Json& video = c.Result("GET /v1/user/rewards/video");
    if (!video.is_object() || !video.value("showVideos", false)) return Reject(0, "No videos now");
    std::string type = FormText(c.request.form, "type");
    if (type == "gem") {
      // The gem can be won while "isActive" is true and switches it off; the condition items below
      // do not look at that flag.
      if (!video.value("isActive", false)) return Reject(0, "Today's gem is already won");
      Purse(Economy(c)).AddGems(1);
      video["isActive"] = false;
    } else if (type == "morales" || type == "rests" || type == "injuries") {
      AddStock(Stocks(c), type, 1);
    } else {
      return Reject(0, "No such video reward");
    }
    // Economy and stocks are added to a copy, so they do not end up in the stored video answer.
    Json answer = video;
    answer["economy"] = Economy(c);
    answer["conditionItems"] = Stocks(c);
    return Ok(answer);
  });
  routes.Add("POST /v1/gamification/newSession", [](Context& c) {
    Json& visit = c.Result("GET /v1/gamification/newSession");
    if (!visit.is_object() || visit.value("isRewardCollectedToday", false))
      return Reject(0, "Reward already collected");
    // The day is held between 1 and 5: a "recurrenceDays" of 0 picks "winDay1", 2 picks "winDay3",
    // and 4 or more picks "winDay5".
    long long day =
        std::min<long long>(4, std::max<long long>(0, Member(visit, "recurrenceDays"))) + 1;
    const Json prize = visit.value("winDay" + std::to_string(day), Json::object());
    Purse purse(Economy(c));
    // A prize pays coins or gems, not both: its "ingots" count just when it has no coins.
    if (Member(prize, "coins") != 0) {
      purse.AddCoins(Member(prize, "coins"));
    } else {
      purse.AddGems(Member(prize, "ingots"));
    }
    const Json bonus = prize.value("conditions", Json::object());
    // The condition bonus is optional; without a type no stock is touched, which also avoids
    // creating an entry with an empty name.
    std::string kind = bonus.value("type", "");
    if (!kind.empty()) AddStock(Stocks(c), kind, Member(bonus, "qty"));
    // "recurrenceDays" stays the day that was today to be collected; the run moves on the
    // next day.
    visit["isRewardCollectedToday"] = true;
    visit["displayInfo"] = false;
    return Ok(
        Json{{"economy", Economy(c)}, {"conditionItems", Stocks(c)}, {"sessionStatus", visit}});
  });

  // Players market: bids on the agency's listings.
  routes.Add("POST /v1/user/makeOffer", [](Context& c) { return Bid(c, 0); });
  // The fee comes from the stored cost answer, not from the form, so the client cannot set it. A
  // fee of 0 there makes this an ordinary bid, with the level limit in force.
  routes.Add("POST /v1/user/noLevelGemsOffer", [](Context& c) {
    return Bid(c, Member(c.Result("POST /v1/user/noLevelGemsCost"), "gemsToPay"));
  });
  routes.Add("POST /v1/user/agencyPlayerInfo", [](Context& c) {
    // The form key here is "transferId", while the bids read "transfer_id"; both are looked up in
    // the same listings.
    auto transfer_id = FormInt(c.request.form, "transferId");
    Json* entry = transfer_id ? Listing(c, *transfer_id) : nullptr;
    if (!entry) return Reject(1600012, "Player is not in the transfer list");
    return Ok(Json{{"player", (*entry)["player"]}, {"career", c.Result("POST /v1/player/career")}});
  });
}

}  // namespace testserver::handlers
