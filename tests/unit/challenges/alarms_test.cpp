// Protections on offer: the duration and time-span texts, the currency, the icons by name and
// the offers read from the store.
#include "challenges/views/alarms.h"

#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "app_core/configs/images.h"
#include "challenges/repositories/alarm_repository.h"
#include "engine/json/json.h"
#include "support/store_test.h"

namespace {

using repositories::challenges::AlarmRepository;
using Views::alarms::ScrollAlarms;

// The limits are not alike: exactly one day (86400) still reads as 24 hours and days begin one
// second later, while exactly one week (604800) already reads as a week. Counts are cut down, so
// 604799 gives 6 days and 1800 gives 0 with the singular unit.
TEST(AlarmTexts, DurationByLength) {
  struct Case {
    int seconds;
    int count;
    const char* unit;
  } cases[] = {
      {1800, 0, "hour"},    {3600, 1, "hour"},   {7200, 2, "hours"},
      {86400, 24, "hours"}, {86401, 1, "day"},   {172800, 2, "days"},
      {604799, 6, "days"},  {604800, 1, "week"}, {1209600, 2, "weeks"},
  };
  for (const auto& c : cases) {
    // Adds the seconds to the failure text of both checks below.
    SCOPED_TRACE(c.seconds);
    const ScrollAlarms::Duration d = ScrollAlarms::DurationOf(c.seconds);
    EXPECT_EQ(d.Count, c.count);
    EXPECT_EQ(d.UnitKey, c.unit);
  }
}

// A day count and a dot appear only from one full day on, and weeks are not used: 1209600 is
// written as 14 days. Negative time shows as zero.
TEST(AlarmTexts, TimeSpan) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {
      {1800, "00:30:00"},    {3661, "01:01:01"},       {86399, "23:59:59"},
      {86400, "1.00:00:00"}, {1209600, "14.00:00:00"}, {-5, "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScrollAlarms::TimeSpanText(c.seconds), c.text);
}

// Any other text, even "coins" in lower case or nothing, falls back to gems, so a misspelt payment
// changes the currency without an error.
TEST(AlarmTexts, PaymentTypeIsCoinsOnlyWhenSaidExactly) {
  struct Case {
    const char* payment;
    const char* type;
  } cases[] = {
      {"COINS", "COINS"}, {"GEMS", "GEMS"}, {"", "GEMS"}, {"coins", "GEMS"}, {"BILLS", "GEMS"}};
  for (const auto& c : cases) EXPECT_EQ(AlarmRepository::ParsePaymentType(c.payment), c.type);
}

TEST(AlarmTexts, IconByOfferName) {
  using configs::Images;
  struct Case {
    const char* name;
    std::string_view sprite;
  } cases[] = {{"guard1", "Alarm2hIcon"},
               {"alarm1", "Alarm24hIcon"},
               {"alarm2", "Alarm2dIcon"},
               {"alarm3", "Alarm7dIcon"},
               {"", "Alarm7dIcon"}};
  // The empty name gets the same sprite as alarm3, so a missing name still shows an icon.
  for (const auto& c : cases) EXPECT_EQ(Images::AlarmSprite(c.name), c.sprite) << c.name;
}

class AlarmOffersTest : public StoreTest {};

TEST_F(AlarmOffersTest, EveryOfferInOrderWithDefaults) {
  core::App::ChallengeAlarm = engine::json::ParseOrThrow(R"({"remainingTime": 0,
      "lastAlarmUsed": null})");
  core::App::ChallengeAlarmConfig = engine::json::ParseOrThrow(R"([
      {"challengeAlarmConfigId": 5, "name": "alarm4", "type": "ALARM", "amount": 0,
       "payment": "COINS", "time": 1800},
      {"challengeAlarmConfigId": 1, "name": "guard1", "type": "SECURITYGUARD"}])");
  // Offers keep the order of the store, not that of their ids: 5 comes before 1.
  const auto offers = AlarmRepository::Instance().GetAll();
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0].ChallengeAlarmConfigId, 5);
  EXPECT_EQ(offers[0].PaymentType, "COINS");
  EXPECT_EQ(offers[0].Time, 1800);
  EXPECT_EQ(offers[1].Name, "guard1");
  // The second offer has no payment, amount or time in its JSON; it is still listed, with gems and
  // zeros in their place.
  EXPECT_EQ(offers[1].PaymentType, "GEMS");
  EXPECT_EQ(offers[1].Amount, 0);
  EXPECT_EQ(offers[1].Time, 0);
}

}  // namespace
