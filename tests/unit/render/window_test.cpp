#include "engine/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/ui/factory.h"
#include "engine/ui/ui_system.h"
#include "support/engine_test.h"
#include "support/ui_driver.h"

using namespace engine;

namespace {

// SDL's dummy video driver stands in for a display, so the window path runs in CI too.
TEST(WindowRenderer, OpensDrawsAndPollsWithoutADisplay) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ResetEngine();
  UiDriver ui;
  CreateCanvas("Canvas");
  ASSERT_TRUE(Renderer::Use(RendererKind::Window, 0.25f));
  EXPECT_EQ(Renderer::Kind(), RendererKind::Window);
  ASSERT_NE(Renderer::GetWindow(), nullptr);
  EXPECT_EQ(Renderer::GetWindow()->painter().Width(), 1080);
  ui.Frames(3);  // input polled and the screen presented each frame

  // A mouse click in window pixels reaches the button under it in canvas pixels.
  Button* b = CreateButton("Ok", ui.Find("Canvas"), "Ok", {200, 200});
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 135;  // the centre of the 270 x 480 window
    e.button.y = 240;
    e.button.windowID = Renderer::GetWindow()->Id();
    SDL_PushEvent(&e);
  }
  ui.Frames(1);
  EXPECT_EQ(clicks, 1);
  Renderer::Shutdown();
  EXPECT_EQ(Renderer::Kind(), RendererKind::Headless);
  ResetEngine();
  ::unsetenv("SDL_VIDEODRIVER");
}

TEST(SoftwareRender, RadialPolygonReachesItsVertexDistances) {
  ResetEngine();
  UiDriver ui;
  Object* canvas = CreateCanvas("Canvas");
  Object* o = CreateUiObject("Skills", canvas, {400, 400});
  auto* poly = o->AddBehaviour<RadialPolygon>();
  poly->color = {1, 0, 0, 1};
  poly->verticesDistances = {1, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
  SoftwareCanvas image(1080, 1920);
  DrawUi(image.painter(), Ui::Prepare(), {0, 0, 0, 1});
  // Vertex 0 points up to the full radius (200 px above the centre at 540, 960 from the top).
  EXPECT_EQ(image.PixelAt(540, 960 - 180), 0xFFFF0000u);
  // Vertex 1 (to the upper right) only reaches a fifth of the radius.
  EXPECT_EQ(image.PixelAt(540 + 150, 960 - 87), 0xFF000000u);
  ResetEngine();
}

TEST(SoftwareRender, HorizontalFillDrawsOnlyItsShare) {
  ResetEngine();
  UiDriver ui;
  Object* canvas = CreateCanvas("Canvas");
  Image* bar = CreateImage("Bar", canvas, "", {400, 40});  // x 340..740 around the centre
  bar->color = {1, 0, 0, 1};
  bar->fill = Image::Fill::Horizontal;
  const struct {
    float amount;
    int lastRedX;  // the rightmost red column of those probed
  } cases[] = {{0.25f, 430}, {0.f, -1}, {1.f, 730}, {1.5f, 730}, {-1.f, -1}};
  for (const auto& c : cases) {
    bar->fillAmount = c.amount;
    SoftwareCanvas image(1080, 1920);
    DrawUi(image.painter(), Ui::Prepare(), {0, 0, 0, 1});
    int lastRed = -1;
    for (int x : {350, 430, 450, 730, 750})
      if (image.PixelAt(x, 960) == 0xFFFF0000u) lastRed = x;
    EXPECT_EQ(lastRed, c.lastRedX) << c.amount;
  }
  ResetEngine();
}

}  // namespace
