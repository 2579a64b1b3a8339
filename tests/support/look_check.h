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
//  - is a text whose letters something drawn later covers;
//  - shows a number of four digits or more without group separators where another text of the
//    screen groups its digits (years and times aside);
//  - is a bar filled past 100 %, or a text that reads a percentage above 100;
//  - is placeholder art that says a word (its name or initials) instead of an icon.
namespace look {

std::vector<std::string> Faults(const engine::Object& root);

// The number rule of one screen's texts, for a table test of the rule itself: the texts that
// show a number without group separators while another groups its digits.
std::vector<std::string> UngroupedNumbers(const std::vector<std::string>& texts);

// Whether a text reads a percentage above 100 ("Handling 114%").
bool PercentPast100(std::string_view text);

}  // namespace look
