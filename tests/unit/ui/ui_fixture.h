#pragma once

#include "engine/ui/factory.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"
#include "support/engine_test.h"
#include "support/ui_driver.h"

// A clean world with the UI installed and one root canvas "Canvas".
class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvas = engine::CreateCanvas("Canvas");
  }
  UiDriver ui;
  engine::Object* canvas = nullptr;
};
