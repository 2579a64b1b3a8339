/*
 * Turns a text script into steps and plays them on the running client. ParseScript gives either
 * all steps or none, and uses the verb table both to recognise a step and to check its arguments,
 * so RunScript can use a step's fields without checking them again. RunScript plays the steps in
 * order through one engine::Driver; a step that needs something on the screen runs frames until it
 * is there or the step's own deadline has passed. The first failure ends the run with a message,
 * the open screen's name and the live tree.
 */
#include "boot/script_runner.h"

#include <charconv>
#include <cmath>

#include "engine/render/ui_renderer.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/ui/driver.h"
#include "engine/ui/ui_system.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"

namespace boot {
namespace {

using Kind = ScriptStep::Kind;

struct Verb {
  std::string_view name;
  Kind kind;
  // Not only message text: except for type and expect, ParseLine demands as many arguments as this
  // has words, so "PATH DX DY" means three.
  std::string_view usage;  // what follows the name
};

constexpr Verb kVerbs[] = {
    {"wait-scene", Kind::WaitScene, "NAME"},
    {"click", Kind::Click, "PATH"},
    {"type", Kind::Type, "PATH TEXT"},
    {"back", Kind::Back, ""},
    {"drag", Kind::Drag, "FROM TO"},
    {"scroll", Kind::Scroll, "PATH DX DY"},
    {"frames", Kind::Frames, "N"},
    {"read", Kind::Read, "PATH"},
    {"expect", Kind::Expect, "PATH TEXT"},
    {"screenshot", Kind::Screenshot, "FILE"},
    {"dump", Kind::Dump, ""},
};

// The newline is left out because ParseScript has already split on it. The carriage return is in,
// so lines ending in CR LF parse the same.
constexpr std::string_view kBlanks = " \t\r";

// The next blank-separated word of `rest`, which keeps what follows it.
std::string_view NextWord(std::string_view& rest) {
  // Words are views into the caller's text, and an empty one means that only blanks were left.
  // From "click Menu/Play" the first call returns "click" and leaves " Menu/Play", whose leading
  // blank the next call skips.
  const size_t start = rest.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  // The last word has no blank after it; min turns the resulting npos into the remaining length.
  const size_t end = std::min(rest.find_first_of(kBlanks), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

std::string_view Trimmed(std::string_view s) {
  const size_t start = s.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  // The second search cannot fail, since a non-blank character was found above.
  return s.substr(start, s.find_last_not_of(kBlanks) - start + 1);
}

bool ParseNumber(std::string_view word, float& out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // from_chars stops happily after the 12 of "12px", so the end must be checked too. It also reads
  // "inf" and "nan", which isfinite refuses.
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool ParseCount(std::string_view word, int64_t& out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // Zero passes, "-1" parses but is refused, and a number too large for int64_t comes back as an
  // error.
  return ec == std::errc() && end == word.data() + word.size() && out >= 0;
}

// One line into `step`; the empty text, or why the line is malformed.
std::string ParseLine(std::string_view line, ScriptStep& step) {
  std::string_view rest = line;
  const std::string_view name = NextWord(rest);
  const Verb* verb = nullptr;
  for (const Verb& v : kVerbs) {
    if (v.name == name) verb = &v;
  }
  if (verb == nullptr) {
    std::string known;
    for (const Verb& v : kVerbs) known += (known.empty() ? "" : ", ") + std::string(v.name);
    return "unknown step \"" + std::string(name) + "\" (steps: " + known + ")";
  }
  step.kind = verb->kind;
  const std::string usage = "expected: " + std::string(verb->name) +
                            (verb->usage.empty() ? "" : " ") + std::string(verb->usage);
  std::vector<std::string_view> words;
  // These two take the rest of the line as one text, with its inner blanks: "type Form/Name Red
  // Team" gives the path "Form/Name" and the text "Red  Team". Blanks at either end are lost, and
  // an empty text is an error.
  const bool textAtEnd = verb->kind == Kind::Type || verb->kind == Kind::Expect;
  if (textAtEnd) {
    words.push_back(NextWord(rest));
    words.push_back(Trimmed(rest));
    if (words[0].empty() || words[1].empty()) return usage;
  } else {
    for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest)) words.push_back(w);
    size_t wanted = 0;
    // Counts by eating a copy of the usage: "FROM TO" gives 2 and an empty usage 0, so "back now"
    // is refused. The words indexed below therefore exist.
    for (std::string_view u = verb->usage; !NextWord(u).empty();) ++wanted;
    if (words.size() != wanted) return usage;
  }
  // For frames the first word is the count, parsed below, so target stays empty.
  if (!words.empty() && verb->kind != Kind::Frames) step.target = std::string(words[0]);
  switch (verb->kind) {
    case Kind::Type:
    case Kind::Expect:
    case Kind::Drag:
      step.text = std::string(words[1]);
      break;
    case Kind::Scroll:
      if (!ParseNumber(words[1], step.dx) || !ParseNumber(words[2], step.dy))
        return usage + " (DX and DY are numbers of pixels)";
      break;
    case Kind::Frames:
      if (!ParseCount(words[0], step.frames)) return usage + " (N is a number of frames)";
      break;
    default:
      break;
  }
  return {};
}

// Weaker than Reachable: the element may lie under another. Drag and scroll wait only for this,
// click and type for Reachable.
bool Found(std::string_view path) {
  return engine::Driver::Find(path) != nullptr;
}

// What takes the pointer at the element's centre when that is not the element (the loading
// overlay, a pop-up's window over its backdrop).
engine::Object* Cover(engine::Object& o) {
  engine::Object* hit = engine::Ui::Raycast(engine::Driver::CentreOf(o));
  // A hit inside the element, such as a button's label, or on an ancestor of it does not count as
  // a cover, and neither does hitting nothing.
  return hit == nullptr || hit->IsChildOf(&o) || o.IsChildOf(hit) ? nullptr : hit;
}

// Empty both when there is no such element and when it has no text; the caller cannot tell which.
std::optional<std::string> TextAt(std::string_view path) {
  engine::Object* o = engine::Driver::Find(path);
  return o ? engine::Driver::TextOf(*o) : std::nullopt;
}

bool Reachable(std::string_view path) {
  engine::Object* o = engine::Driver::Find(path);
  return o != nullptr && Cover(*o) == nullptr;
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(std::string_view script, std::string* error) {
  std::vector<ScriptStep> steps;
  int number = 0;
  while (!script.empty()) {
    const size_t end = script.find('\n');
    const std::string_view line = Trimmed(script.substr(0, end));
    // The last line needs no newline: with end at npos the substr above took all that was left,
    // and the script becomes empty, which ends the loop.
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    // Counted before blank lines and remarks are skipped, so the number in a message matches the
    // line in the script.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    ScriptStep step;
    step.line = number;
    if (std::string why = ParseLine(line, step); !why.empty()) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

int RunScript(const std::vector<ScriptStep>& steps, const ScriptContext& context) {
  // The context's frame function drives every wait. Both streams must be set too, as they are
  // dereferenced below even if no step prints.
  engine::Driver driver(context.frame);
  std::ostream& out = *context.out;
  std::ostream& err = *context.err;
  for (const ScriptStep& step : steps) {
    // Taken afresh for each step, so a slow step does not use up the time of the next.
    const auto deadline = std::chrono::steady_clock::now() + context.timeout;
    const std::string where = "script line " + std::to_string(step.line) + ": ";
    // Frames until `ready` holds; false at the time-out or when the client is to quit. The time
    // is the frame's own start: a waiting frame reads the clock no more than an idle one.
    const auto waitFor = [&](const auto& ready) {
      // The condition is tested before the quit and the deadline: one that already holds costs no
      // frame, and one that comes true on the last frame still passes.
      while (!ready()) {
        if (engine::FrameLoop::QuitRequested() || engine::Time::FrameStart() >= deadline)
          return false;
        driver.Frames(1);
      }
      return true;
    };
    const auto fail = [&](const std::string& why) {
      // A quit takes the place of the given reason, since it is the likelier cause of whatever the
      // step was missing.
      err << "hoopreign: " << where
          << (engine::FrameLoop::QuitRequested() ? "the client quit" : why)
          << "; screen open: " << core::SceneHelper::CurrentSceneName() << "\n"
          << engine::Driver::Dump();
      return 1;
    };
    // The client quit during an earlier step, so this one cannot run. The reason may be empty
    // because fail prints the quit instead.
    if (engine::FrameLoop::QuitRequested()) return fail({});
    const std::string within = " within " + std::to_string(context.timeout.count()) + " s";
    const auto missing = [&](std::string_view path) {
      // Looks once more after the time-out, to tell an element that is there but covered from one
      // that is absent.
      if (engine::Object* o = engine::Driver::Find(path)) {
        if (engine::Object* over = Cover(*o))
          return fail("\"" + std::string(path) + "\" is under \"" + over->Path() + "\"" + within);
      }
      return fail("no active element \"" + std::string(path) + "\"" + within);
    };

    switch (step.kind) {
      case Kind::WaitScene:
        // A screen under the loading overlay is not there for the player yet.
        if (!waitFor([&] {
              return core::SceneHelper::CurrentSceneName() == step.target &&
                     !core::Loading::IsOpen();
            }))
          return fail("screen \"" + step.target + "\" did not open" + within);
        break;
      case Kind::Click:
        if (!waitFor([&] { return Reachable(step.target); })) return missing(step.target);
        driver.Click(step.target);
        break;
      case Kind::Type:
        if (!waitFor([&] { return Reachable(step.target); })) return missing(step.target);
        driver.Type(step.target, step.text);
        break;
      case Kind::Back:
        driver.PressBack();
        break;
      case Kind::Drag:
        // Both ends must be present in the same frame; if not, the message names the start when
        // that is absent, else the end.
        if (!waitFor([&] { return Found(step.target) && Found(step.text); }))
          return missing(Found(step.target) ? step.text : step.target);
        driver.Drag(step.target, step.text);
        break;
      case Kind::Scroll:
        if (!waitFor([&] { return Found(step.target); })) return missing(step.target);
        driver.Scroll(step.target, {step.dx, step.dy});
        break;
      case Kind::Frames:
        // Frames run one at a time so that a quit ends a long count early. The time-out does not
        // limit this step.
        for (int64_t i = 0; i < step.frames && !engine::FrameLoop::QuitRequested(); ++i)
          driver.Frames(1);
        break;
      case Kind::Read:
      case Kind::Expect: {
        // Read waits for any text, expect for its own.
        std::optional<std::string> text;
        const bool ok = waitFor([&] {
          // Stored outside the lambda on each try, so the messages below can show the last text
          // seen. An empty optional never equals the expected text.
          text = TextAt(step.target);
          return step.kind == Kind::Read ? text.has_value() : text == step.text;
        });
        // Tested before ok: a read that failed has no text and ends here, so the mismatch message
        // below is reached only by expect.
        if (!text) return fail("no active element \"" + step.target + "\" with a text" + within);
        if (!ok) {
          return fail("\"" + step.target + "\" shows \"" + *text + "\", expected \"" + step.text +
                      "\"" + within);
        }
        if (step.kind == Kind::Read)
          out << "read " << step.target << ": " << *text << "\n" << std::flush;
        break;
      }
      case Kind::Screenshot:
        // Taken at once, without waiting; a script that wants a settled screen must put a waiting
        // step before it.
        if (!engine::TakeScreenshot(step.target)) return fail("cannot write " + step.target);
        break;
      case Kind::Dump:
        out << engine::Driver::Dump() << std::flush;
        break;
    }
  }
  return 0;
}

}  // namespace boot
