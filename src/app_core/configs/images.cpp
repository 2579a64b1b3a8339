/*
 * Turns codes, names and quantities into pictures by walking the small constant tables or
 * comparing against fixed names. Nothing fails: an unknown input gives position 0, an empty name
 * or a default icon, depending on the method.
 */
#include "app_core/configs/images.h"

namespace configs {

namespace {

// The 0 for an unknown name is also the first picture's real position, so callers cannot tell the
// two apart.
template <typename List>
int PositionOf(const List& list, std::string_view name) {
  for (const auto& entry : list) {
    if (entry.Name == name) return entry.Position;
  }
  return 0;
}

// The view returned points into the constant table and stays valid.
template <typename List>
std::string_view ValueOf(const List& list, std::string_view key) {
  for (const auto& [k, v] : list) {
    if (k == key) return v;
  }
  return {};
}

}  // namespace

Images::Text Images::Sprites::ChallengeRewardIcon(std::string_view rewardType) {
  if (rewardType == "COINS") return CoinIcon;
  if (rewardType == "GEMS") return GemIcon;
  return {};
}

Images::Text Images::Sprites::WarmUps::ConditionRewardIcon(std::string_view conditionType) {
  if (conditionType == "injuries") return InjuriesIcon;
  if (conditionType == "morales") return MoralesIcon;
  if (conditionType == "rests") return RestsIcon;
  return RandomIcon;
}

Images::Text Images::Challenges::CountryImage(std::string_view countryCode) {
  return ValueOf(Countries, countryCode);
}

int Images::AlarmPosition(std::string_view spriteName) {
  return PositionOf(AlarmsItems, spriteName);
}

Images::Text Images::AlarmSprite(std::string_view alarmName) {
  using Alarms = Sprites::Alarms;
  if (alarmName == "alarm2") return Alarms::Alarm2D;
  if (alarmName == "guard1") return Alarms::Alarm2H;
  if (alarmName == "alarm1") return Alarms::Alarm24H;
  return Alarms::Alarm7D;
}

// Relies on ascending thresholds, as later matches overwrite earlier ones: 700 gems passes 100,
// 240 and 600, giving position 2.
int Images::ShopItemPosition(std::int64_t gems) {
  int position = 0;
  for (const auto& item : ShopItems) {
    if (item.Threshold <= gems) position = item.Position;
  }
  return position;
}

int Images::IntensifierPosition(std::string_view code) {
  return PositionOf(IntensifiersItems, code);
}

Images::Text Images::IntensifierSprite(std::string_view code) {
  return ValueOf(IntensifiersAdaptor, code);
}

}  // namespace configs
