#pragma once

#include <gtest/gtest.h>

#include "app_core/app.h"

// Every test starts and ends with an empty store.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { core::Garbage::Clean(); }
  void TearDown() override { core::Garbage::Clean(); }
};
