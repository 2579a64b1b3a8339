/*
 * Finds labels that show a text key or English where another language is set. The loaded text
 * table is turned into an index of keys and of folded texts per language; ReadsInLanguage collects
 * the labels and asks FaultOf about each one. UseLanguage sets the language that ReadsInLanguage
 * reads, so it belongs before the check.
 */
#include "support/screen_texts.h"

#include <cctype>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "engine/json/json.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"

namespace screen_texts {

namespace {

std::string Fold(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The text without the digits, blanks and punctuation at its ends ("3 challenges" and
// "Level 2:" are checked as "challenges" and "Level").
std::string_view Core(std::string_view s) {
  const std::string_view edge = " \t\r\n0123456789.,:;/%+-()!?#*";
  const auto first = s.find_first_not_of(edge);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(edge);
  return s.substr(first, last - first + 1);
}

// Milder than Core: digits and other punctuation stay, so "3rd:" becomes "3rd" and not "rd".
std::string_view Trim(std::string_view s) {
  const std::string_view edge = " \t\r\n:";
  const auto first = s.find_first_not_of(edge);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(edge) - first + 1);
}

// Needs a lower-case start, a capital later on and no blanks: "playerLevel" matches, "level" and
// "Level" do not.
bool LooksLikeKey(std::string_view s) {
  if (s.empty() || !std::islower(static_cast<unsigned char>(s.front()))) return false;
  bool upper = false;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '_') return false;
    if (std::isupper(u)) upper = true;
  }
  return upper;
}

// `texts` goes from a language code to the set of its texts, each cut by Core and folded, so
// lookups must fold too.
struct Index {
  std::unordered_set<std::string> keys;
  // Folded text to whether some key has it, per language.
  std::unordered_map<std::string, std::unordered_set<std::string>> texts;
};

const Index& TableIndex() {
  static engine::json::Node built;
  static Index index;
  // The index is kept between calls and built again only when App::Languages differs from the
  // table last indexed.
  if (built != core::App::Languages) {
    built = core::App::Languages;
    index = {};
    if (built && built->IsObject()) {
      for (const auto& entry : built->Members()) {
        index.keys.insert(entry.key);
        if (!entry.value || !entry.value->IsObject()) continue;
        for (const auto& text : entry.value->Members()) {
          if (text.value && text.value->IsText()) {
            index.texts[text.key].insert(Fold(Core(text.value->AsText())));
          }
        }
      }
    }
  }
  return index;
}

void Walk(const engine::Object& o, std::vector<const engine::Label*>& out) {
  for (const engine::Label* l : o.GetBehavioursInChildren<engine::Label>(false)) {
    if (l->Enabled()) out.push_back(l);
  }
}

}  // namespace

void UseLanguage(std::string_view language) {
  // Comes before the assignment, so the language chosen here is the one that stands.
  core::Language::Language::Instance();
  core::App::UserLanguage = std::string(language);
}

// Returns an empty string when nothing is wrong. The key tests come first and use the trimmed
// whole; the English test uses the core.
std::string FaultOf(std::string_view text, std::string_view language) {
  const Index& index = TableIndex();
  const auto shownIn = [&](std::string_view lang, std::string_view s) {
    const auto it = index.texts.find(std::string(lang));
    return it != index.texts.end() && it->second.count(Fold(s)) > 0;
  };
  // A key is the whole text ("3rd" holds the key "rd" and is no key); an English text may
  // carry a number ("3 challenges").
  const std::string_view whole = Trim(text);
  // A word that is a key and also a real text of this language passes.
  if (!whole.empty() && !shownIn(language, whole)) {
    if (index.keys.count(std::string(whole)) > 0) return "a text key, not its text";
    if (LooksLikeKey(whole)) return "looks like a text key the table lacks";
  }
  const std::string_view core = Core(text);
  // In "es", "3 challenges" is reduced to "challenges" and is a fault if only the English texts
  // have it. Words shared by both languages pass, and so do texts found in neither, such as player
  // names.
  if (language != "en" && !core.empty() && !shownIn(language, core) && shownIn("en", core)) {
    return "English on a screen in \"" + std::string(language) + "\"";
  }
  return {};
}

testing::AssertionResult ReadsInLanguage(const engine::Object* root,
                                         const std::set<std::string>& allowed) {
  // Fails outright, because with an empty index the lookups would find nothing and wrong labels
  // could pass.
  if (!core::App::Languages) return testing::AssertionFailure() << "no text table loaded";
  const std::string language = core::App::UserLanguage.empty() ? "en" : core::App::UserLanguage;
  std::vector<const engine::Label*> labels;
  if (root != nullptr) {
    Walk(*root, labels);
  } else {
    for (const engine::Object* r : engine::Roots()) Walk(*r, labels);
  }
  std::string faults;
  for (const engine::Label* l : labels) {
    const std::string shown = l->ShownText();
    // Compared with the exact shown text, digits, case and blanks included.
    if (allowed.count(shown) > 0) continue;
    const std::string fault = FaultOf(shown, language);
    if (!fault.empty()) {
      faults += "\n  " + l->GetObject().Path() + ": \"" + shown + "\": " + fault;
    }
  }
  if (faults.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "labels that do not read in \"" << language << "\":" << faults;
}

}  // namespace screen_texts
