#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

// Does the screen read in its language? For any look or screenshot test, once the screen has
// settled (the rich-text labels are translated a frame after the screen or template loads):
//
//   screen_texts::UseLanguage("es");
//   ... open the screen, ui.Frames(3) ...
//   EXPECT_TRUE(screen_texts::ReadsInLanguage());
//
// Walks every shown label (active in the hierarchy, enabled) of the live tree, or of `root` and
// below, and fails, naming each label's path and text, when a label shows:
//  - a text key instead of its text: the whole text (digits and punctuation at its ends aside)
//    is a key of the text table whose text in the language differs, or looks like a key
//    ("noNotifications": lower camel case) and is in no text of the table;
//  - on a screen in another language than English, an English text: the text is the English
//    text of a key, in no key's text of the screen's language.
// Comparisons ignore ASCII case (the look-up raises first letters; some screens upper-case).
// Texts that are rightly the same in both languages (a club's name that is an English word) go
// in `allowed`. The language is core::App::UserLanguage; the table is core::App::Languages.
namespace screen_texts {

// Loads the text table first (its reload sets the device's language) and then sets the language
// the screens use. Set "en" again at the end of the test.
void UseLanguage(std::string_view language);

testing::AssertionResult ReadsInLanguage(const engine::Object* root = nullptr,
                                         const std::set<std::string>& allowed = {});

// The check of one shown text, for a table test of the rule itself: the fault's description,
// or empty when the text reads right in `language`.
std::string FaultOf(std::string_view text, std::string_view language);

}  // namespace screen_texts
