#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/partial_redraw.h"

// Draws the draw list through `redraw` onto `kept` (which holds what it drew before) and whole
// onto a fresh image, and compares them pixel for pixel. On a difference it names the first
// pixel and saves both images in the test's temporary folder as <name>-kept.png and
// <name>-whole.png. `drawn` tells what the redraw did.
::testing::AssertionResult RedrawsAsWhole(engine::PartialRedraw& redraw,
                                          engine::SoftwareCanvas& kept,
                                          const std::vector<engine::DrawItem>& items,
                                          const std::string& name,
                                          engine::PartialRedraw::Drawn* drawn = nullptr);
