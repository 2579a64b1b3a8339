/*
 * Exercises the JSON reader, the shared value tree and the writer together. Most tests parse a
 * literal through MustParse, then inspect the resulting nodes or compare the written text, so a
 * fault in one stage can surface in another's expectation. nlohmann's parser serves as an outside
 * reference: its tree is rebuilt with our constructors and compared by value, and its strict
 * acceptance check is run on our output. Failing input goes through Parse directly, because those
 * tests need the error's byte offset, line and column. The tree tests rely on a Node being a
 * shared pointer, so assigning one shares the value and does not copy it.
 */
#include "engine/json/json.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace json = engine::json;
using json::Kind;

namespace {

// nlohmann's ordered tree converted into ours, to compare readers on strict JSON.
json::Node FromNlohmann(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    // Our reader gives an empty Node for null, so the converted tree must do the same for the two
    // to compare equal.
    case nlohmann::json::value_t::null:
      return nullptr;
    case nlohmann::json::value_t::object: {
      json::Node o = json::NewObject();
      for (auto it = j.begin(); it != j.end(); ++it) o->Set(it.key(), FromNlohmann(it.value()));
      return o;
    }
    case nlohmann::json::value_t::array: {
      json::Node a = json::NewArray();
      for (const auto& e : j) a->Append(FromNlohmann(e));
      return a;
    }
    case nlohmann::json::value_t::string:
      return json::NewText(j.get<std::string>());
    case nlohmann::json::value_t::boolean:
      return json::NewBool(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return json::NewInt(j.get<std::int64_t>());
    // nlohmann stores non-negative integers as unsigned, so a plain 1 lands here and not in the
    // signed case. Values above INT64_MAX turn real, as our reader does: 18446744073709551615
    // becomes a double on both sides.
    case nlohmann::json::value_t::number_unsigned: {
      auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX))
        return json::NewInt(static_cast<std::int64_t>(u));
      return json::NewReal(static_cast<double>(u));
    }
    case nlohmann::json::value_t::number_float:
      return json::NewReal(j.get<double>());
    // Binary and discarded values remain, and parsing JSON text yields neither, since nlohmann's
    // parse throws on bad input.
    default:
      return nullptr;
  }
}

json::Node MustParse(std::string_view text) {
  json::ParseResult r = json::Parse(text);
  // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void. After
  // a failure the caller still receives the result's value, so a test that goes on to dereference
  // it depends on the text being valid.
  EXPECT_TRUE(r.Ok()) << text << " -> " << (r.error ? r.error->ToString() : "");
  return r.value;
}

}  // namespace

TEST(JsonRead, NumberKindsByRange) {
  struct Case {
    const char* text;
    Kind kind;
  };
  // The spelling decides first: a fraction or an exponent gives Real even for whole values such as
  // 12.0 and 1e2. Plain integers take the narrowest kind that holds them, so the table steps over
  // each limit by one: 2147483647 is Int32, 2147483648 is Int64, and 9223372036854775808 no longer
  // fits and becomes Real.
  const Case cases[] = {
      {"0", Kind::Int32},
      {"-0", Kind::Int32},
      {"2147483647", Kind::Int32},
      {"-2147483648", Kind::Int32},
      {"2147483648", Kind::Int64},
      {"-2147483649", Kind::Int64},
      {"9223372036854775807", Kind::Int64},
      {"-9223372036854775808", Kind::Int64},
      {"9223372036854775808", Kind::Real},
      {"123456789012345678901234567890", Kind::Real},
      {"12.0", Kind::Real},
      {"1e2", Kind::Real},
      {"-2.5E-3", Kind::Real},
      {"1e-400", Kind::Real},
  };
  for (const Case& c : cases) {
    json::Node v = MustParse(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(v->GetKind(), c.kind) << c.text;
  }
  EXPECT_EQ(MustParse("-9223372036854775808")->AsInt64(), INT64_MIN);
  EXPECT_EQ(MustParse("2147483648")->AsInt64(), 2147483648LL);
  EXPECT_DOUBLE_EQ(MustParse("-2.5E-3")->AsReal(), -0.0025);
  // Underflow quietly reads as zero, while overflow such as 1e999 is an error in the table of
  // rejected texts below.
  EXPECT_EQ(MustParse("1e-400")->AsReal(), 0.0);
  EXPECT_EQ(MustParse("7")->AsReal(), 7.0);  // every number reads as a real
}

TEST(JsonRead, NullIsNoValueButItsKeyIsPresent) {
  // Get answers nullptr both for a null member and for a missing key, so Contains is what tells
  // them apart. Null members still count: a, b and list make 3.
  json::Node o = MustParse(R"({"a": null, "b": 1, "list": [null, 2]})");
  EXPECT_TRUE(o->Contains("a"));
  EXPECT_EQ(o->Get("a"), nullptr);
  EXPECT_FALSE(o->Contains("missing"));
  EXPECT_EQ(o->Get("missing"), nullptr);
  EXPECT_EQ(o->Count(), 3u);
  EXPECT_EQ(o->Get("list")->At(0), nullptr);
  EXPECT_EQ(json::Write(o), R"({"a":null,"b":1,"list":[null,2]})");
  EXPECT_EQ(MustParse("null"), nullptr);
}

TEST(JsonRead, KeysKeepTheOrderReceived) {
  json::Node o = MustParse(R"({"zeta": 1, "alpha": 2, "mid": 3, "alpha": 4})");
  EXPECT_EQ(o->Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_EQ(o->Get("alpha")->AsInt32(), 4);  // a repeated key keeps its place, last value wins
  // A new key goes to the end and an existing one is overwritten where it stands. Starting from
  // zeta, alpha, mid, the edits give zeta, alpha, mid, new, and removing mid leaves the order
  // written below. Remove reports whether the key was there.
  o->Set("new", json::NewBool(true));
  o->Set("zeta", json::NewText("z"));
  EXPECT_TRUE(o->Remove("mid"));
  EXPECT_FALSE(o->Remove("mid"));
  EXPECT_EQ(json::Write(o), R"({"zeta":"z","alpha":4,"new":true})");
}

TEST(JsonRead, AcceptsTheGamesOwnData) {
  // Raw line breaks and tabs inside strings, as the built-in text table holds them.
  json::Node t = MustParse("{\"k\": {\"en\": \"line one\nline two\ttab\r\n\", \"es\": \"\"}}");
  EXPECT_EQ(t->Get("k")->Get("en")->AsText(), "line one\nline two\ttab\r\n");
  // The single-quoted built-in envelopes.
  json::Node e = MustParse("{'status': false,'result': []}");
  EXPECT_FALSE(e->Get("status")->AsBool());
  EXPECT_TRUE(e->Get("result")->IsArray());
  EXPECT_EQ(e->Get("result")->Count(), 0u);
  EXPECT_EQ(MustParse(R"('it\'s "quoted"')")->AsText(), "it's \"quoted\"");
  // Escapes, UTF-8 and a byte-order mark.
  EXPECT_EQ(MustParse(R"("a\"\\\/\b\f\n\r\t\u00e9\ud83c\udfc0")")->AsText(),
            "a\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x8F\x80");
  // The literal is broken after \xB1 because a C++ hex escape takes as many hex digits as follow,
  // and the letter a would be read as one of them. The leading three bytes are the byte-order
  // mark, which must not reach the value.
  EXPECT_EQ(MustParse("\xEF\xBB\xBF\"Espa\xC3\xB1"
                      "a\"")
                ->AsText(),
            "Espa\xC3\xB1"
            "a");
  // An empty or blank text is no value, and no error.
  for (const char* blank : {"", "  \n\t"}) {
    json::ParseResult r = json::Parse(blank);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.value, nullptr);
  }
}

TEST(JsonRead, NonJsonIsAnErrorWithAPosition) {
  struct Case {
    std::string text;
    // Zero-based byte position in the text.
    std::size_t offset;
  };
  // The offset names the first byte that cannot be accepted: in {"a":1,} that is the closing brace
  // at 7. Text that ends too early reports its length, as "[" does with 1, while bad words and
  // 1e999 report where the token starts. A lone surrogate is reported just after its six-character
  // escape, at 7. The last row pins the nesting limit: 512 brackets open at offsets 0 to 511 and
  // the next one is refused, well before the text runs out at 1000.
  const Case cases[] = {
      {"{\"a\":1,}", 7},
      {"[1 2]", 3},
      {"[1,]", 3},
      {"\"a\x01\"", 2},
      {"01", 1},
      {"-", 1},
      {"1.", 2},
      {"1e", 2},
      {"tru", 0},
      {"nul", 0},
      {"{'a' 1}", 5},
      {"{a:1}", 1},
      {R"("\x")", 2},
      {R"("\'")", 2},  // \' only inside single quotes
      {"1 2", 2},
      {"\"open", 5},
      {"[", 1},
      {"\"\xFF\"", 1},
      {"\"\xC3\"", 1},
      {"\"\xED\xA0\x80\"", 1},  // encoded surrogate
      {R"("\ud800")", 7},
      {R"("\udc00")", 7},
      {R"("\u12g4")", 5},
      {"1e999", 0},
      {"NaN", 0},
      {"// c\n1", 0},
      {std::string(1000, '['), 512},
  };
  for (const Case& c : cases) {
    json::ParseResult r = json::Parse(c.text);
    // Fatal, since the lines below dereference the error, which a successful parse does not set.
    ASSERT_FALSE(r.Ok()) << c.text;
    EXPECT_EQ(r.value, nullptr);
    EXPECT_EQ(r.error->offset, c.offset) << c.text << ": " << r.error->message;
  }
  // Line and column count from one: in the third line, two spaces, "b" and another space fill
  // columns 1 to 6, so the 2 found in place of the colon stands at 7.
  json::ParseResult r = json::Parse("{\n  \"a\": 1,\n  \"b\" 2\n}");
  ASSERT_FALSE(r.Ok());
  EXPECT_EQ(r.error->line, 3);
  EXPECT_EQ(r.error->column, 7);
  EXPECT_EQ(r.error->ToString(), "line 3, column 7: expected ':'");
  EXPECT_THROW(json::ParseOrThrow("{"), json::ParseException);
}

TEST(JsonRead, MatchesNlohmannOnStrictJson) {
  const char* documents[] = {
      R"({"status": true, "result": {"id": 12, "name": "Reign", "rating": 71.25,
          "players": [{"id": 1, "tall": 2.01, "injured": false, "tags": []},
                      {"id": 2, "tall": 1.9e0, "injured": true, "tags": ["a", "b"]}],
          "money": 12345678901, "nothing": null, "nested": {"a": {"b": {"c": [[], {}]}}}}})",
      R"([1, -1, 0.5, -0.0, 1E+2, 1e-2, 4294967296, -4294967296, 18446744073709551615])",
      R"("\u0041\u00DF\u6771\uD834\uDD1E")",
      R"({"": "", " ": " ", "k": "\"\\"})",
      "  [ true , false , null ]  ",
  };
  for (const char* doc : documents) {
    json::Node ours = MustParse(doc);
    json::Node theirs = FromNlohmann(nlohmann::ordered_json::parse(doc));
    EXPECT_TRUE(json::Equal(ours, theirs))
        << doc << "\nours:   " << json::Write(ours) << "\ntheirs: " << json::Write(theirs);
  }
  // Whatever nlohmann rejects (outside our two extensions) we reject too.
  const char* rejected[] = {"[1,]", "{\"a\"}",   "[01]",        "[.5]",
                            "[+1]", "\"\\u00\"", "[\"\x80\"]",  "{\"a\":1}}",
                            "[1e]", "[tRue]",    "\"\x7f\x01\""};
  for (const char* doc : rejected) {
    // Checks the sample itself first: a text that strict JSON allows would prove nothing about our
    // reader.
    EXPECT_FALSE(nlohmann::json::accept(doc)) << doc;
    EXPECT_FALSE(json::Parse(doc).Ok()) << doc;
  }
}

TEST(JsonTree, SharedTreesOutliveTheirSlot) {
  json::Node slot = MustParse(R"({"coins": 10, "roster": [{"id": 1}]})");
  json::Node reader = slot;              // a screen took the tree
  slot->Set("coins", json::NewInt(25));  // an edit in place is seen by every holder
  EXPECT_EQ(reader->Get("coins")->AsInt32(), 25);
  // Changes the number node itself, not the member that points to it, and both holders reach that
  // same node.
  reader->Get("coins")->SetInt(30);
  EXPECT_EQ(slot->Get("coins")->AsInt32(), 30);

  // The weak pointer watches the first tree without keeping it alive. Once the slot is replaced,
  // reader is its last owner, so resetting reader must free it.
  std::weak_ptr<json::Value> old = slot;
  slot = MustParse(R"({"coins": 0})");  // a reload replaces the slot
  EXPECT_EQ(reader->Get("coins")->AsInt32(), 30);
  EXPECT_FALSE(old.expired());
  reader.reset();
  EXPECT_TRUE(old.expired());
}

TEST(JsonTree, DeepCopySharesNothing) {
  json::Node roster = MustParse(R"([{"id": 1, "stats": {"pts": [10, 12]}, "note": null}])");
  json::Node copy = json::DeepCopy(roster->At(0));
  EXPECT_TRUE(json::Equal(copy, roster->At(0)));
  EXPECT_TRUE(copy->Contains("note"));
  // Edits one value deep inside and one at the top of the copy. Had any level been shared, the
  // first roster entry would also show 99 or id 2 in the text compared below.
  copy->Get("stats")->Get("pts")->SetAt(0, json::NewInt(99));
  copy->Set("id", json::NewInt(2));
  roster->Append(copy);  // the tutorial's roster append
  EXPECT_EQ(
      json::Write(roster),
      R"([{"id":1,"stats":{"pts":[10,12]},"note":null},{"id":2,"stats":{"pts":[99,12]},"note":null}])");
  EXPECT_EQ(json::DeepCopy(nullptr), nullptr);
  EXPECT_TRUE(std::make_shared<json::Value>("text")->IsText());
}

TEST(JsonTree, LargeObjectLookUpStaysRightThroughEdits) {
  std::string text = "{";
  for (int i = 0; i < 1100; ++i) {
    if (i) text += ",";
    text += "\"key" + std::to_string(i) + "\": {\"en\": \"t" + std::to_string(i) + "\"}";
  }
  text += "}";
  json::Node table = MustParse(text);
  ASSERT_EQ(table->Count(), 1100u);
  // Samples 30 keys spread over the table, from key0 to key1073.
  for (int i = 0; i < 1100; i += 37) {
    std::string expected = "t";  // appended: GCC 12 -Wrestrict false positive on "t" + ...
    expected += std::to_string(i);
    EXPECT_EQ(table->Get("key" + std::to_string(i))->Get("en")->AsText(), expected);
  }
  EXPECT_FALSE(table->Contains("key1100"));
  // Removing a member moves the later ones up one place, so key6 now sits at index 5. Looking it
  // up by name must still give its own value and not a neighbour's.
  EXPECT_TRUE(table->Remove("key5"));
  EXPECT_EQ(table->Get("key6")->Get("en")->AsText(), "t6");
  EXPECT_EQ(table->Keys()[5], "key6");
  table->Set("added", json::NewText("x"));
  EXPECT_EQ(table->Get("added")->AsText(), "x");
  EXPECT_EQ(table->Get("key1099")->Get("en")->AsText(), "t1099");
  EXPECT_EQ(table->Keys().back(), "added");
}

TEST(JsonTree, WrongKindRaisesTypeError) {
  json::Node o = MustParse(R"({"n": 5, "big": 5000000000, "s": "x", "a": [1]})");
  EXPECT_THROW(o->Get("n")->AsText(), json::TypeError);
  // 5000000000 does not fit 32 bits, and the narrow read throws instead of wrapping; the widening
  // read of 5 is allowed.
  EXPECT_THROW(o->Get("big")->AsInt32(), json::TypeError);
  EXPECT_EQ(o->Get("n")->AsInt64(), 5);
  EXPECT_THROW(o->Get("s")->AsReal(), json::TypeError);
  // Asking an array for a key is a kind error, unlike a missing key in an object, which gives
  // nullptr. An index past the end of a real array raises out_of_range instead.
  EXPECT_THROW(o->Get("a")->Get("x"), json::TypeError);
  EXPECT_THROW(o->Get("s")->Count(), json::TypeError);
  EXPECT_THROW(o->At(0), json::TypeError);
  EXPECT_THROW(o->Get("a")->At(1), std::out_of_range);
}

TEST(JsonWrite, EscapesAndReadsBack) {
  json::Node o = json::NewObject();
  // The explicit length is the byte count of the literal, 18, with the final ñ taking two bytes.
  o->Set("text", json::NewText(std::string("tab\tnl\nq\"b\\ \x01\x1f\x7f \xC3\xB1", 18)));
  // Must be written as 3.0: a bare 3 would read back as Int32 and lose its kind.
  o->Set("real", json::NewReal(3.0));
  o->Set("frac", json::NewReal(0.1));
  // JSON has no spelling for infinity, so it is written as null and does not survive the round
  // trip.
  o->Set("inf", json::NewReal(std::numeric_limits<double>::infinity()));
  o->Set("long", json::NewInt(-5000000000LL));
  const std::string out = json::Write(o);
  EXPECT_EQ(out, R"({"text":"tab\tnl\nq\"b\\ \u0001\u001f\u007f )"
                 "\xC3\xB1"
                 R"(","real":3.0,"frac":0.1,"inf":null,"long":-5000000000})");
  EXPECT_TRUE(nlohmann::json::accept(out));
  json::Node back = MustParse(out);
  EXPECT_EQ(back->Get("text")->AsText(), o->Get("text")->AsText());
  EXPECT_TRUE(back->Get("real")->IsReal());
  EXPECT_EQ(back->Get("frac")->AsReal(), 0.1);
  EXPECT_TRUE(back->Get("long")->IsInt64());
  // Pretty output indents by two spaces for each level, but an empty object stays on one line as
  // {}.
  EXPECT_EQ(json::Write(MustParse("{\"a\":[1,{}],\"b\":{}}"), {.pretty = true}),
            "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": {}\n}");
}
