// The unread list as the repository reads it from the store.
#include "server/notifications/notifications_repository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "support/engine_test.h"

namespace {

using repositories::notifications::NotificationsRepository;

// Puts two notification switches into App before each test. The tests fill the unread list
// themselves.
class NotificationsRepositoryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // App's members are static and outlive a test, so the cleaning runs before the new values go
    // in and again in TearDown.
    core::Garbage::Clean();
    // The second switch has neither type nor notifActivated, which lets the settings test see the
    // defaults.
    core::App::UserNotificationsSettings = engine::json::ParseOrThrow(
        R"([{"type": "push", "code": "battle", "notifActivated": true}, {"code": "market"}])");
  }
  void TearDown() override {
    core::Garbage::Clean();
    EngineTest::TearDown();
  }
};

TEST_F(NotificationsRepositoryTest, OldestFirstEqualTimesInServerOrderAndABadDateIsLeftOut) {
  // Ids 1 and 3 share a time, 2 is an hour earlier, 4 has a date that is no date and 5 has none.
  core::App::NotificationsUnRead = engine::json::ParseOrThrow(R"([
    {"id": 1, "extra": "b", "text": "t1", "created_at": "2024-05-02 10:00:00"},
    {"id": 2, "extra": "a", "created_at": "2024-05-02 09:00:00"},
    {"id": 3, "extra": "c", "created_at": "2024-05-02 10:00:00"},
    {"id": 4, "extra": "bad", "created_at": "yesterday"},
    {"id": 5, "extra": "none"}])");
  engine::LogCapture log;
  auto list = NotificationsRepository::Instance().GetNotifications();
  std::vector<int> ids;
  for (const auto& n : list) ids.push_back(n.NotificationId);
  // 09:00 comes first, then the two 10:00 entries as the server listed them, 1 before 3.
  EXPECT_EQ(ids, (std::vector<int>{2, 1, 3}));
  // Index 1 is notification 1: its "extra" becomes Content and its "text" CategoryTextInfo.
  EXPECT_EQ(list[1].Content, "b");
  EXPECT_EQ(list[1].CategoryTextInfo, "t1");
  EXPECT_TRUE(log.Contains("notification 4 left out"));
  EXPECT_TRUE(log.Contains("notification 5 left out"));
  // The count is the server's list, whatever the client can show of it.
  EXPECT_EQ(NotificationsRepository::Instance().CountUnread(), 5);
}

TEST_F(NotificationsRepositoryTest, SwitchesInServerOrderWithDefaults) {
  core::App::NotificationsUnRead = engine::json::NewArray();
  auto settings = NotificationsRepository::Instance().GetUserSettings();
  ASSERT_EQ(settings.size(), 2u);
  EXPECT_EQ(settings[0].Code, "battle");
  EXPECT_TRUE(settings[0].NotifActivated);
  // A missing type reads as empty text, a missing notifActivated as off.
  EXPECT_EQ(settings[1].Type, "");
  EXPECT_FALSE(settings[1].NotifActivated);
  EXPECT_EQ(NotificationsRepository::Instance().CountUnread(), 0);
}

}  // namespace
