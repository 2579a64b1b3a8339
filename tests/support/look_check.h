#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

// Does the screen look finished? For a screen (or a pop-up over one) once it has settled:
//
//   EXPECT_EQ(look::Faults(*view), std::vector<std::string>{});
//
// Reads the draw list as the player sees it (alpha, the clip of scroll viewports) and names,
// with the element's path, every shown element under `root` that:
//  - is a text that does not fit its box (a text inside a scroll viewport only needs to fit its
//    box; the viewport decides what is seen);
//  - is drawn outside the screen;
//  - is a text whose letters something opaque drawn later covers;
//  - shows a number of four digits or more without group separators where another text of the
//    screen groups its digits (years, times and what the player types aside);
//  - is a bar filled past 100 %, or a text that reads a percentage above 100;
//  - is placeholder art that says its name (or its initials) instead of drawing an icon; a
//    caption its sheet chose (a country's code) is art.
// Texts under an element named in `beneath` (a court's position shades, which the players
// stand on) may be covered: they lie under the rest on purpose.
namespace look {

std::vector<std::string> Faults(const engine::Object& root,
                                const std::vector<std::string>& beneath = {});

// The texts under `card` whose letters touch its edge or cross it: closer than `margin` pixels
// to any side of the card's rectangle, or outside it.
std::vector<std::string> AtTheEdge(engine::Object& card, float margin = 12);

// The number rule of one screen's texts, for a table test of the rule itself: the texts that
// show a number without group separators while another groups its digits.
std::vector<std::string> UngroupedNumbers(const std::vector<std::string>& texts);

// Whether a text reads a percentage above 100 ("Handling 114%").
bool PercentPast100(std::string_view text);

}  // namespace look
