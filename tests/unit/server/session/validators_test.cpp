/*
 * Checks the input validators first as static functions (email pattern, character filters, length
 * in code units) and then as behaviours attached to a live input field. For the latter, the
 * fixture builds a holder with an alert label and an input and links both through the holder's
 * prefab behaviour; a test then attaches one validator, changes the text and reads the label or
 * the field. Expected alerts are given as translation keys and looked up in the language
 * singleton, so the tables do not depend on the wording.
 */
#include "server/session/validators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "engine/ui/ui_runtime.h"
#include "engine/ui/widgets.h"
#include "support/engine_test.h"

namespace {

using namespace repositories::session;

// An empty key stands for a hidden message and skips the lookup, so valid rows compare with an
// empty label.
std::string Message(std::string_view key) {
  return key.empty() ? "" : core::Language::Language::Instance().GetTranslate(key, true);
}

TEST(EmailPattern, AcceptsAndRejectsAsTheAddressRulesSay) {
  struct Case {
    std::string text;
    bool valid;
  };
  // The pattern takes capitals as they are; lower-casing is the work of ValidateInput. A quoted
  // local part may hold a blank, or a quote escaped by a backslash.
  const std::vector<Case> cases = {
      {"a@bc.co", true},
      {"A@BC.CO", true},
      {"a@b.co", false},  // the domain needs two characters before its last dot
      {"first.last@club.example.org", true},
      {"o'neil+tag@mail-x.example", true},
      {"\"quoted local\"@bc.co", true},
      {"\"a\\\"b\"@bc.co", true},
      {"user@dom_ain.example", true},
      {"user@d\xc3\xb3minio.example", true},  // a letter of another script inside the domain
      {".lead@b.co", false},
      {"two..dots@b.co", false},
      {"trail.@b.co", false},
      {"a@b.c", false},
      {"a@b.c1", false},
      {"a b@c.co", false},
      {"a@b.co ", false},
      {"a@b.co\n", false},
      {"\"unclosed@b.co", false},
      {"a@-b.co", false},
      {"a@b-.co", false},
      {"@bc.co", true},  // an empty local part is the pattern's own choice
      {"", false},
      {"no-at.example", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EmailValidator::EmailIsValid(c.text), c.valid) << c.text;
  }
}

TEST(EmailFilter, RefusesWhiteSpaceAndLowerCasesTheRest) {
  struct Case {
    char typed;
    char inserted;
  };
  // A result of 0 means that the character is not inserted. Text arrives byte by byte, so the lead
  // byte of a multi-byte letter has to pass unchanged or the letter would be broken.
  const std::vector<Case> cases = {{'A', 'a'}, {'Z', 'z'}, {'a', 'a'},      {'7', '7'},
                                   {'@', '@'}, {'.', '.'}, {' ', 0},        {'\t', 0},
                                   {'\n', 0},  {'\r', 0},  {'\xc3', '\xc3'}};
  for (const Case& c : cases) {
    // The failure message prints the number, since a tab or line break would be unreadable there.
    EXPECT_EQ(EmailValidator::ValidateInput("ab", 2, c.typed), c.inserted) << int(c.typed);
  }
  EXPECT_EQ(PasswordValidator::ValidateInput("", 0, 'A'), 'A');
  EXPECT_EQ(TeamNameValidator::ValidateInput("", 0, ' '), ' ');
}

// The count is neither bytes nor characters: the third text has two bytes and counts 1, the last
// has four bytes, is one character and counts 2.
TEST(Utf16Length, CountsCodeUnits) {
  EXPECT_EQ(ValidatorBase::Utf16Length(""), 0);
  EXPECT_EQ(ValidatorBase::Utf16Length("abc"), 3);
  EXPECT_EQ(ValidatorBase::Utf16Length("\xc3\xb1"), 1);          // one code unit
  EXPECT_EQ(ValidatorBase::Utf16Length("\xf0\x9f\x8f\x80"), 2);  // outside the basic plane
}

// An input inside a labelled holder, as the templates place them.
class ValidatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallUi();
    core::Garbage::Clean();
    holder_ = engine::Object::Create("Container");
    auto* prefab = holder_->AddBehaviour<ObjViewPrefabInput>();
    alert_ = engine::Object::Create("Alert", holder_)->AddBehaviour<engine::Label>();
    engine::Object* field = engine::Object::Create("Input", holder_);
    input_ = field->AddBehaviour<engine::InputField>();
    prefab->Input = input_;
    prefab->Alert = alert_;
  }
  template <class V>
  V* Attach() {
    // The validator has to sit on the same object as the input field, and the holder's links are
    // already set when it is added.
    return input_->GetObject().AddBehaviour<V>();
  }
  engine::Object* holder_ = nullptr;
  engine::Label* alert_ = nullptr;
  engine::InputField* input_ = nullptr;
};

TEST_F(ValidatorTest, EmailRulesInOrder) {
  Attach<EmailValidator>();
  struct Case {
    std::string text;
    std::string_view key;
  };
  const std::vector<Case> cases = {{"a@bc.co", ""},
                                   {"..@b.co", ValidatorBase::InputErrorEmail},
                                   {"a@b.c", ValidatorBase::InputErrorEmail},
                                   {"", ValidatorBase::InputErrorRequired}};
  for (const Case& c : cases) {
    // Puts a different text in first, so that the row's text is a real change, even the empty one.
    input_->SetText("x");
    input_->SetText(c.text);  // set by code: the hook runs as when typed
    EXPECT_EQ(alert_->Text(), Message(c.key)) << c.text;
  }
}

TEST_F(ValidatorTest, TypedCapitalsArriveLowerCasedAndSpacesNever) {
  Attach<EmailValidator>();
  input_->Type("Ma Ry@Club.CO");
  // The blank is dropped and not replaced: 13 typed characters leave 12.
  EXPECT_EQ(input_->Text(), "mary@club.co");
  EXPECT_EQ(alert_->Text(), "");
}

TEST_F(ValidatorTest, PasswordLengthsInCodeUnits) {
  Attach<PasswordValidator>();
  struct Case {
    std::string text;
    std::string_view key;
  };
  const std::string astral = "\xf0\x9f\x8f\x80";  // two code units each
  // From 6 to 15 units are accepted: 5 is too short and 16 too long. In the last row 8 digits and
  // four characters of two units make 16, although there are only 12 characters.
  const std::vector<Case> cases = {
      {"", ValidatorBase::InputErrorRequired},
      {"12345", ValidatorBase::AlertTooShort},
      {"123456", ""},
      {"123456789012345", ""},
      {"1234567890123456", ValidatorBase::AlertTooLong},
      {astral + astral + "12", ""},  // 6 units in 4 characters
      {astral + "12", ValidatorBase::AlertTooShort},
      {"12345678" + astral + astral + astral + astral, ValidatorBase::AlertTooLong},
  };
  for (const Case& c : cases) {
    input_->SetText("seed-text");
    input_->SetText(c.text);
    EXPECT_EQ(alert_->Text(), Message(c.key)) << c.text;
  }
}

TEST_F(ValidatorTest, PasswordGoesBackToItsLastValidatedTextWithoutFocus) {
  Attach<PasswordValidator>();
  input_->SetText("secret1");
  input_->onValueChanged.Clear();  // a change the validator does not hear of
  input_->SetText("other");
  // The validator still holds "secret1", because "other" never reached it. With the field
  // unfocused, the next step writes the held text back.
  Step();
  EXPECT_EQ(input_->Text(), "secret1");
}

// An untouched field shows nothing; the first change shows what is wrong.
TEST_F(ValidatorTest, ClubNameHasNoRequiredRuleAndShowsNothingUntilTyped) {
  Attach<TeamNameValidator>();
  EXPECT_EQ(alert_->Text(), "");
  struct Case {
    std::string text;
    std::string_view key;
  };
  // An empty name is reported as too short, not as required. "Hoops" has 5 units, "Hoopers" 7, and
  // the last name 16.
  const std::vector<Case> cases = {{"", ValidatorBase::AlertTooShort},
                                   {"Hoops", ValidatorBase::AlertTooShort},
                                   {"Hoopers", ""},
                                   {"Reriv Hoopers 15", ValidatorBase::AlertTooLong}};
  for (const Case& c : cases) {
    input_->SetText("seed-text");
    input_->SetText(c.text);
    EXPECT_EQ(alert_->Text(), Message(c.key)) << c.text;
  }
}

TEST_F(ValidatorTest, WithoutAnInputTheValidatorIsInert) {
  // This object has no input field although its holder has an alert. The validator must neither
  // throw nor write to that alert.
  engine::Object* bare = engine::Object::Create("Bare", holder_);
  EXPECT_NO_THROW(bare->AddBehaviour<EmailValidator>());
  EXPECT_NO_THROW(bare->AddBehaviour<TeamNameValidator>());
  EXPECT_EQ(alert_->Text(), "");
}

}  // namespace
