// A screen that reads a slot which is still empty after its one reload: the failure reaches the
// frame as a typed exception and the player sees the error pop-up, once.
#include <gtest/gtest.h>

#include "app_core/exceptions/exceptions.h"
#include "support/kit_fixture.h"
#include "ui_kit/errors/errors_manager.h"

namespace {

class ReadsMissingSlot : public engine::Behaviour {
 protected:
  void Update() override { throw core::exceptions::DependencesNotLoadedException("Roster"); }
};

class MissingSlotTest : public kit_test::KitTest {};

TEST_F(MissingSlotTest, OpensTheErrorPopUpOnce) {
  ShowScreen("home");
  engine::Object* reader = engine::Object::Create("Reader");
  reader->AddBehaviour<ReadsMissingSlot>();
  ui.Frames(3);  // fails every frame
  ASSERT_NE(ui.Find("Error-0"), nullptr);
  EXPECT_EQ(ui.Read("GeneralPopUp/Window/PopupContent/GeneralTextContent/MessageText"),
            "Server error. Problems retrieving information");
  EXPECT_TRUE(repositories::ServerConexion::ErrorPopUpLauncher::IsOpen());
  int popUps = 0;
  for (engine::Object* o : engine::Roots()) popUps += o->Name() == "Error-0";
  EXPECT_EQ(popUps, 1);
  engine::Destroy(reader);
  ui.Frames(1);
}

}  // namespace
