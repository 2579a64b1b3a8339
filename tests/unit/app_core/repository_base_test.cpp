/*
 * Reads repositories through their shared instance and checks what each access does about the
 * store slots they depend on. An access looks for empty slots, runs the reloader registered under
 * the slot's name, then looks again and throws if a slot is still empty. The slots, the reloader
 * table and the instances outlive a single test, so the fixture resets the first two around each
 * one.
 */
#include "app_core/repository_base.h"

#include <gtest/gtest.h>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/core/log.h"

namespace {

using core::App;
using repositories::RepositoryBase;
using repositories::SlotReloaders;

class RepositoryBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { core::Garbage::Clean(); }
  // The reloaders registered by the tests capture local counters by reference, so they must be
  // gone before a later test can trigger them. Names that were not registered are unregistered as
  // well.
  void TearDown() override {
    SlotReloaders::Unregister("TeamInfo");
    SlotReloaders::Unregister("Roster");
    core::Garbage::Clean();
  }
};

class TeamRepositoryProbe : public RepositoryBase<TeamRepositoryProbe> {
 public:
  TeamRepositoryProbe() {
    ++constructed;
    DependsOn({"TeamInfo", "Roster"});
  }
  // Not reset between tests: a value of 1 means one construction in the whole process so far.
  static inline int constructed = 0;
};

class NoDependencesProbe : public RepositoryBase<NoDependencesProbe> {};

// Overrides the hooks instead of naming slots; its reload reads itself again.
class ReentrantProbe : public RepositoryBase<ReentrantProbe> {
 public:
  int reloads = 0;

 protected:
  // True means something is still missing, so this probe wants a reload until Economy is filled.
  bool DependencesStatus() override { return App::Economy == nullptr; }
  void ReloadViewDependeces() override {
    ++reloads;
    // Economy is still null at this point, so the status alone would ask for another reload and
    // recurse without end; the base has to notice that a reload is already running.
    ReentrantProbe::Instance();  // nested access during its own reload
    App::Economy = engine::json::NewObject();
  }
};

TEST_F(RepositoryBaseTest, FilledSlotsSendNothingAndInstanceIsShared) {
  int reloads = 0;
  SlotReloaders::Register("TeamInfo", [&] { ++reloads; });
  App::TeamInfo = engine::json::NewObject();
  App::Roster = engine::json::NewArray();
  TeamRepositoryProbe& first = TeamRepositoryProbe::Instance();
  TeamRepositoryProbe& second = TeamRepositoryProbe::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(TeamRepositoryProbe::constructed, 1);
  EXPECT_EQ(reloads, 0);
}

TEST_F(RepositoryBaseTest, EmptiedSlotIsReloadedExactlyOnce) {
  int teamReloads = 0;
  int rosterReloads = 0;
  SlotReloaders::Register("TeamInfo", [&] { ++teamReloads; });
  SlotReloaders::Register("Roster", [&] {
    ++rosterReloads;
    App::SetSlot("Roster", engine::json::NewArray());
  });
  // Roster stays empty after the clean-up in SetUp, which makes it the one slot that needs its
  // reloader.
  App::TeamInfo = engine::json::NewObject();
  TeamRepositoryProbe::Instance();
  EXPECT_EQ(rosterReloads, 1);
  EXPECT_EQ(teamReloads, 0);  // only the missing slot goes to the server
  TeamRepositoryProbe::Instance();
  EXPECT_EQ(rosterReloads, 1);
  EXPECT_NE(App::Roster, nullptr);
}

TEST_F(RepositoryBaseTest, OneReloadThatFillsBothSlotsRunsOnce) {
  int reloads = 0;
  // Both names lead to the same callback. The first call fills Roster too, so Roster must be
  // checked again just before its own reload, or the count would be 2.
  const auto both = [&] {
    ++reloads;
    App::TeamInfo = engine::json::NewObject();
    App::Roster = engine::json::NewArray();
  };
  SlotReloaders::Register("TeamInfo", both);
  SlotReloaders::Register("Roster", both);
  TeamRepositoryProbe::Instance();
  EXPECT_EQ(reloads, 1);
}

TEST_F(RepositoryBaseTest, FailedReloadRaisesTheGameExceptionEveryAccess) {
  int reloads = 0;
  SlotReloaders::Register("Roster", [&] { ++reloads; });  // a failed request writes nothing
  App::TeamInfo = engine::json::NewObject();
  engine::LogCapture log;
  EXPECT_THROW(TeamRepositoryProbe::Instance(), core::exceptions::DependencesNotLoadedException);
  // One attempt per access: the slot is tested again after the reloader returns, and its emptiness
  // is what counts as failure.
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(log.Contains("Roster"));
  // The next access tries once more, then raises again: never a loop, never a null read.
  try {
    TeamRepositoryProbe::Instance();
    // Reached only if the access did not throw; FAIL also leaves the test here.
    FAIL() << "no exception";
  } catch (const core::exceptions::ExceptionBase& e) {
    EXPECT_STREQ(e.what(), "DependencesNotLoadedException");
  }
  EXPECT_EQ(reloads, 2);
}

TEST_F(RepositoryBaseTest, MissingReloaderEndsInTheSameFailure) {
  engine::LogCapture log;
  EXPECT_THROW(TeamRepositoryProbe::Instance(), core::exceptions::DependencesNotLoadedException);
  EXPECT_TRUE(log.Contains("No reloader for slot TeamInfo"));
}

TEST_F(RepositoryBaseTest, WithoutDependencesNeverReloads) {
  // Every slot is empty here, yet a repository that names none has nothing to wait for.
  EXPECT_FALSE(NoDependencesProbe::Instance().HasToLoadDependences());
}

TEST_F(RepositoryBaseTest, NestedAccessDuringOwnReloadDoesNotRecurse) {
  ReentrantProbe& repo = ReentrantProbe::Instance();
  EXPECT_EQ(repo.reloads, 1);
  EXPECT_NE(App::Economy, nullptr);
}

}  // namespace
