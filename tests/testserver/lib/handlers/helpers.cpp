/*
 * Reads posted form fields and loosely typed JSON as numbers, finds entries in JSON lists, and
 * takes payments from the club's economy. Form numbers go through ParseInt, which is strict, while
 * JSON numbers go through Num and Member, which turn whatever they cannot read into 0. The finders
 * return pointers into the list they were given, so callers change the entry in place. Purse
 * likewise works on a reference, and Pay checks the balance before it takes anything.
 */
#include <algorithm>

#include "handlers/handlers.h"

namespace testserver::handlers {
namespace {

// The server's own error texts for the codes it answers with.
const char* kNotEnoughCoins = "Insufficient coins";
const char* kNotEnoughGems = "Insufficient gems";

}  // namespace

std::optional<long long> ParseInt(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    size_t used = 0;
    long long value = std::stoll(text, &used);
    // The whole text must be a number: "12abc" is refused, not read as 12. Overflow throws in
    // stoll and also gives no value.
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

long long Num(const Json& value) {
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number()) return static_cast<long long>(value.get<double>());
  if (!value.is_string()) return 0;
  std::string text = value.get<std::string>();
  // The decimal part must go before the separators: "12.500,00 " becomes "12.500" and then 12500,
  // while stripping separators first would give 1250000.
  for (size_t pos; (pos = text.find(",00 ")) != std::string::npos;) text.erase(pos, 4);
  std::erase_if(text, [](char c) { return c == ',' || c == '.' || c == ' '; });
  return ParseInt(text).value_or(0);
}

long long Member(const Json& object, const char* key) {
  return object.is_object() && object.contains(key) ? Num(object[key]) : 0;
}

Json* FindBy(Json& array, const char* key, long long id) {
  if (!array.is_array()) return nullptr;
  for (Json& item : array) {
    if (item.is_object() && item.contains(key) && Num(item[key]) == id) return &item;
  }
  return nullptr;
}

Json* FindByText(Json& array, const char* key, const std::string& text) {
  if (!array.is_array()) return nullptr;
  // A value that is not a string is compared by its JSON text, so the number 7 matches "7".
  for (Json& item : array) {
    if (item.is_object() && item.contains(key) &&
        (item[key].is_string() ? item[key].get<std::string>() : item[key].dump()) == text)
      return &item;
  }
  return nullptr;
}

void AddStock(Json& stocks, const std::string& kind, long long n) {
  if (!stocks.is_object()) stocks = Json::object();
  Json& item = stocks[kind];
  if (!item.is_object()) item = Json::object();
  item["totalItems"] = Member(item, "totalItems") + n;
}

Purse::Purse(Json& economy) : economy_(economy) {
  if (!economy_.is_object()) economy_ = Json{{"coins", 0}, {"lockedCoins", 0}, {"bills", 0}};
}

std::optional<HttpReply> Purse::Pay(long long price, bool coins) {
  // Coins locked in offers cannot be spent: with 1000 coins, 300 of them locked, a price of 800 is
  // refused.
  if (coins && FreeCoins() < price) return Reject(140002, kNotEnoughCoins);
  if (!coins && Gems() < price) return Reject(140003, kNotEnoughGems);
  coins ? AddCoins(-price) : AddGems(-price);
  return std::nullopt;
}

}  // namespace testserver::handlers
