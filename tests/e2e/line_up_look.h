/*
 * Measures a laid-out line-up and returns one text for each fault, going on after the first so
 * that a failing test shows them together. It gathers the active badges of the court and the
 * bench, compares them with one another, then goes through the graphics and stars inside each. The
 * court's lines come last. Sizes and positions are compared as world rectangles.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game_order/views/game_order_view.h"
#include "support/kit_fixture.h"
#include "team/views/player_data_prefab.h"
#include "ui_kit/progress/progress_bar.h"

// What the court and the bench of a line-up show wrongly: badges over one another, a badge part
// (text, star, bar) outside its badge, a text larger than its box, stars too small to read, a
// court without its lines. Empty when the line-up reads right.
inline std::vector<std::string> LineUpLookFaults(Views::gameOrder::ObjViewGameOrder& holder) {
  // Comes before any measuring, since the checks below depend on the layout being up to date.
  engine::Ui::Prepare();
  std::vector<std::string> faults;
  std::vector<engine::Object*> badges;
  engine::Object* court = holder.Court ? &holder.Court->GetObject() : nullptr;
  engine::Object* bench = holder.Bench1 ? &holder.Bench1->GetObject() : nullptr;
  for (engine::Object* block : {court, bench}) {
    // A missing block is reported and skipped, so the other one is still checked.
    if (block == nullptr) {
      faults.push_back("no court or bench block");
      continue;
    }
    for (auto* badge : block->GetBehavioursInChildren<Views::team::PlayerDataPrefab>())
      if (badge->GetObject().ActiveInHierarchy()) badges.push_back(&badge->GetObject());
  }
  if (badges.empty()) faults.push_back("no badge on the line-up");
  for (const std::string& pair : kit_test::OverlappingBoxes(badges))
    faults.push_back("overlapping badges: " + pair);
  for (engine::Object* badge : badges) {
    const engine::Rect box = engine::RectTransform::Of(*badge).WorldRect();
    // Allows one unit on each side for rounding: a badge from x = 100 to 200 accepts a part from
    // 99 to 201.
    const auto inside = [&box](const engine::Rect& r) {
      return r.x >= box.x - 1 && r.y >= box.y - 1 && r.XMax() <= box.XMax() + 1 &&
             r.YMax() <= box.YMax() + 1;
    };
    for (auto* graphic : badge->GetBehavioursInChildren<engine::Graphic>()) {
      engine::Object& o = graphic->GetObject();
      // Hidden or fully transparent graphics can't be seen, so they may reach outside the badge.
      if (!o.ActiveInHierarchy() || graphic->color->a <= 0) continue;
      const engine::Rect r = engine::RectTransform::Of(o).WorldRect();
      if (!inside(r)) faults.push_back("outside its badge: " + o.Path());
      if (auto* label = dynamic_cast<engine::Label*>(graphic); label && !label->Text().empty()) {
        // Lays the text out in the label's own box; in a box 100 wide, text of 101 passes and 102
        // is a fault.
        const engine::TextBlock& text = label->Layout({r.w, r.h});
        if (text.width > r.w + 1 || text.height > r.h + 1)
          faults.push_back("text larger than its box: " + o.Path() + " \"" + label->Text() + "\"");
      }
    }
    for (auto* star : badge->GetBehavioursInChildren<Views::StarRow>())
      if (star->GetObject().ActiveInHierarchy() &&
          engine::RectTransform::Of(star->GetObject()).WorldRect().w < 12)
        faults.push_back("a star too small to read: " + star->GetObject().Path());
  }
  // With no court this stays null, so the missing lines are reported as well as the missing block.
  engine::Object* lines = court != nullptr ? court->FindDeepChild("Lines") : nullptr;
  if (lines == nullptr || lines->ChildCount() < 10)
    faults.push_back("the court has no lines drawn on it");
  return faults;
}
