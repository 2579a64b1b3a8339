/*
 * Loads one shield prefab several times in a row and checks that each request shows its own
 * shield, hides the other and writes the requested team name. The same loader instance serves all
 * requests, so anything left over from an earlier Load would show up in a later check.
 */
#include "ui_kit/team_shield.h"

#include <gtest/gtest.h>

#include "engine/resource/template.h"
#include "support/kit_fixture.h"
#include "ui_kit/ui_links.h"

using core::ObjTeamShield;
using core::TeamShield;

namespace {

class TeamShieldTest : public kit_test::KitTest {};

TEST_F(TeamShieldTest, AReusedLoaderShowsOnlyTheShieldAskedFor) {
  engine::Object* o =
      engine::Templates::Instantiate("prefabs/ShieldLoader", core::links::ScreenCanvas());
  ASSERT_NE(o, nullptr);
  auto* loader = o->GetBehaviour<core::ShieldLoader>();
  ASSERT_NE(loader, nullptr);
  ASSERT_EQ(loader->ShieldsList.size(), 2u);
  EXPECT_EQ(ui.Find("ShieldLoader/UserDefaultShield"), nullptr);  // hidden until loaded
  EXPECT_EQ(ui.Find("ShieldLoader/OpponentShield1"), nullptr);

  struct Case {
    TeamShield::Shields shield;
    const char* name;
    bool own, opponent;
  };
  // The third case returns to the first shield under a new name, which proves both that a hidden
  // shield can come back and that its old text is replaced.
  const Case cases[] = {
      {TeamShield::Shields::UserDefaultShield, "Reriv Hoopers", true, false},
      {TeamShield::Shields::OpponentShield1, "Dune Rollers", false, true},
      {TeamShield::Shields::UserDefaultShield, "R. Hoopers", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjTeamShield request;
    request.Shields = c.shield;
    request.TeamName = c.name;
    loader->Load(request);
    // Find gives null for a hidden object, so comparing with null tests visibility.
    EXPECT_EQ(ui.Find("ShieldLoader/UserDefaultShield") != nullptr, c.own);
    EXPECT_EQ(ui.Find("ShieldLoader/OpponentShield1") != nullptr, c.opponent);
    const char* shown = c.own ? "UserDefaultShield/TeamName" : "OpponentShield1/TeamName";
    EXPECT_EQ(ui.Read(shown), c.name);
  }
}

}  // namespace
