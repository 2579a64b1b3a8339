/*
 * Splits label markup into runs of text that share one colour and superscript state. ParseRichText
 * scans once, gathering characters in the parser's pending text; a known tag first flushes them
 * under the old state, then changes the colour stack or superscript depth. RichTextPlain joins the
 * runs of the same parse, so both agree on what counts as a tag.
 */
#include "engine/ui/rich_text.h"

namespace engine {

namespace {

struct Parser {
  std::vector<TextRun> runs;
  std::vector<Color> colors;
  int sup = 0;
  std::string pending;

  void Flush() {
    if (pending.empty()) return;
    TextRun run{std::move(pending), std::nullopt, sup > 0};
    if (!colors.empty()) run.color = colors.back();
    // A moved-from string has an unspecified value, so empty it before it collects again.
    pending.clear();
    // Equal neighbours merge: "a<sup></sup>b" gives the single run "ab".
    if (!runs.empty() && runs.back().color == run.color &&
        runs.back().superscript == run.superscript) {
      runs.back().text += run.text;
    } else {
      runs.push_back(std::move(run));
    }
  }

  // Applies a tag body (between '<' and '>'); false when it is no tag we know.
  bool Tag(std::string_view body) {
    std::optional<Color> c;
    if (body.starts_with("color=")) {
      c = ParseHexColor(body.substr(6));
    } else if (body.starts_with("#")) {
      c = ParseHexColor(body);
    }
    if (c) {
      Flush();
      colors.push_back(*c);
      return true;
    }
    if (body == "/color") {
      Flush();
      // A stray closing tag is swallowed and changes nothing.
      if (!colors.empty()) colors.pop_back();
      return true;
    }
    if (body == "sup") {
      Flush();
      ++sup;
      return true;
    }
    if (body == "/sup") {
      Flush();
      if (sup > 0) --sup;
      return true;
    }
    return false;
  }
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view s) {
  Parser p;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '<') {
      size_t close = s.find('>', i + 1);
      size_t reopen = s.find('<', i + 1);
      // Another '<' before the next '>' makes this one literal: in "a < b <sup>2</sup>" the first
      // '<' is shown.
      if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close) &&
          p.Tag(s.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    } else if (c == '&') {
      if (s.substr(i).starts_with("&lt;")) {
        p.pending += '<';
        i += 4;
        continue;
      }
      if (s.substr(i).starts_with("&amp;")) {
        p.pending += '&';
        i += 5;
        continue;
      }
    }
    p.pending += c;
    ++i;
  }
  p.Flush();
  return p.runs;
}

// Escaping '&' as well keeps a literal "&lt;" intact: it becomes "&amp;lt;", which parses back to
// "&lt;".
std::string EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

std::string RichTextPlain(std::string_view markup) {
  std::string out;
  for (const auto& run : ParseRichText(markup)) out += run.text;
  return out;
}

}  // namespace engine
