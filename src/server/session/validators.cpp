/*
 * Checks the e-mail, password and club name fields while the player types. Bind, called from
 * OnCreate, connects a validator to the InputField on its object and to the alert label held by
 * the parent. From then on each typed character passes the filter and each changed text goes to
 * ValidateText. That method clears the label and applies its rules in turn; a later failing rule
 * overwrites the message of an earlier one.
 */
#include "server/session/validators.h"

// Must stand before the include: it makes the unsuffixed pcre2 names mean the 8-bit functions,
// which fit UTF-8 text.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

#include "app_core/language/language.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"

namespace repositories::session {
namespace {

// Anchored at both ends; `\w` takes letters, digits and the underscore of any script (UCP).
constexpr std::string_view kEmailPattern =
    R"RX(^(?!\.)("([^"\r\\]|\\["\r\\])*"|([-a-z0-9!#$%&'*+/=?^_`{|}~]|(?<!\.)\.)*)(?<!\.)@[a-z0-9][\w\.-]*[a-z0-9]\.[a-z][a-z\.]*[a-z]$)RX";

// Owns the compiled pattern and one match block, both freed in the destructor; a copy would free
// them twice, so copying is deleted.
class CompiledPattern {
 public:
  CompiledPattern() {
    int error = 0;
    PCRE2_SIZE offset = 0;
    // DOLLAR_ENDONLY: "$" is the end of the text, never a line break before it.
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kEmailPattern.data()), kEmailPattern.size(),
                          PCRE2_CASELESS | PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY, &error,
                          &offset, nullptr);
    if (code_ == nullptr) throw std::logic_error("the e-mail pattern does not compile");
    // JIT is optional: where it is not available the result is nonzero and Matches uses the
    // interpreter.
    jit_ = pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) == 0;
    match_ = pcre2_match_data_create_from_pattern(code_, nullptr);
  }
  ~CompiledPattern() {
    pcre2_match_data_free(match_);
    pcre2_code_free(code_);
  }
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;

  // Although const, each call writes to the shared match block, so two calls must not overlap.
  bool Matches(std::string_view text) const {
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    // Text that is not UTF-8 never matches (the matcher refuses it rather than reading it).
    const int rc = jit_ ? pcre2_jit_match(code_, subject, text.size(), 0, 0, match_, nullptr)
                        : pcre2_match(code_, subject, text.size(), 0, 0, match_, nullptr);
    // No match and matcher errors are both negative, so either one counts as invalid.
    return rc >= 0;
  }

 private:
  pcre2_code* code_ = nullptr;
  pcre2_match_data* match_ = nullptr;
  bool jit_ = false;
};

// Compiled on first use and kept for the rest of the run, as compiling at each keystroke would be
// wasteful.
const CompiledPattern& CreateValidEmailRegex() {
  static const CompiledPattern pattern;
  return pattern;
}

}  // namespace

// Counts UTF-16 units without converting. Continuation bytes are skipped, and a lead byte from
// 0xF0 up starts a four-byte character, which takes a surrogate pair. The seven bytes of "aé😀"
// give 1 + 1 + 2 = 4.
int ValidatorBase::Utf16Length(std::string_view text) {
  int units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

void ValidatorBase::Show(engine::Label* alert, std::string_view key) {
  if (alert != nullptr)
    alert->SetText(core::Language::Language::Instance().GetTranslate(key, true));
}

void ValidatorBase::IsRequired(std::string_view text, engine::Label* alert, bool required) {
  if (required && text.empty()) Show(alert, InputErrorRequired);
}

void ValidatorBase::MinChars(std::string_view text, engine::Label* alert, int minimum) {
  if (Utf16Length(text) < minimum) Show(alert, AlertTooShort);
}

void ValidatorBase::MaxChars(std::string_view text, engine::Label* alert, int maximum) {
  if (Utf16Length(text) > maximum) Show(alert, AlertTooLong);
}

// False without an InputField, and then nothing is connected. A missing label is no failure: the
// rules still run, and Show ignores the null.
bool ValidatorBase::Bind() {
  auto* input = GetObject().GetBehaviour<engine::InputField>();
  if (input == nullptr) return false;
  _bound = input;
  if (engine::Object* parent = GetObject().Parent()) {
    if (auto* holder = parent->GetBehaviour<ObjViewPrefabInput>()) _alert = holder->Alert;
  }
  // The engine's field keeps no earlier text to restore on escape and never resets itself when
  // it loses the focus, so there is nothing to switch off.
  engine::Handle<ValidatorBase> self(this);
  // Should the validator be gone, the character passes unchanged.
  input->onValidateInput = [self](const std::string& text, int position, char c) -> char {
    const ValidatorBase* v = self.Get();
    return v != nullptr ? v->Filter(text, position, c) : c;
  };
  _listener = input->onValueChanged.Add([self](const std::string& text) {
    if (ValidatorBase* v = self.Get()) v->ValidateText(text);
  });
  return true;
}

void ValidatorBase::OnDestroy() {
  // The field may be destroyed first, or never have been bound; the handle then gives null and
  // there is nothing to disconnect.
  if (engine::InputField* input = _bound.Get()) {
    input->onValueChanged.Remove(_listener);
    input->onValidateInput = nullptr;
  }
}

bool EmailValidator::EmailIsValid(std::string_view text) {
  return CreateValidEmailRegex().Matches(text);
}

char EmailValidator::ValidateInput(const std::string&, int, char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
      return 0;
    default:
      break;
  }
  // Only ASCII capitals change: 'Q' is 81, and 81 - 65 + 97 = 113 is 'q'.
  if (Validations::Email::Lowercase && c >= 'A' && c <= 'Z')
    return static_cast<char>(c - 'A' + 'a');
  return c;
}

void EmailValidator::OnCreate() {
  if (!Bind()) return;
  _input = BoundInput();
}

void EmailValidator::ValidateText(const std::string& text) {
  engine::Label* alert = AlertLabel();
  if (alert != nullptr) alert->SetText("");
  // Empty text fails the pattern too, so the required rule comes last: when it applies, its
  // message replaces the e-mail one.
  if (!EmailIsValid(text)) Show(alert, InputErrorEmail);
  IsRequired(text, alert, Validations::Email::Required);
}

void PasswordValidator::OnCreate() {
  if (!Bind()) return;
  _input = BoundInput();
}

void PasswordValidator::ValidateText(const std::string& text) {
  engine::Label* alert = AlertLabel();
  if (alert != nullptr) alert->SetText("");
  MinChars(text, alert, Validations::Password::MinChars);
  MaxChars(text, alert, Validations::Password::MaxChars);
  IsRequired(text, alert, Validations::Password::Required);
  // Remembers the last text seen, for Update to compare with.
  _text = text;
}

// Puts the remembered text back when the unfocused field shows something else. Nothing happens
// before the first change or while the player is typing, and equal texts are left alone so that
// the field is not rewritten on every update.
void PasswordValidator::Update() {
  engine::InputField* input = _input.Get();
  if (input == nullptr || !_text || input->IsFocused()) return;
  if (input->Text() != *_text) input->SetText(*_text);
}

void TeamNameValidator::OnCreate() {
  if (!Bind()) return;
  InitializeTextField("");
}

void TeamNameValidator::ValidateText(const std::string& text) {
  engine::Label* alert = AlertLabel();
  if (alert != nullptr) alert->SetText("");
  // The club name has the password's bounds and no required rule.
  MinChars(text, alert, Validations::Password::MinChars);
  MaxChars(text, alert, Validations::Password::MaxChars);
}

// Writes to the alert label, not to the input field; OnCreate uses it to start with an empty
// alert.
void TeamNameValidator::InitializeTextField(std::string_view text) {
  if (engine::Label* alert = AlertLabel()) alert->SetText(std::string(text));
}

}  // namespace repositories::session

// Each component is registered under a fixed text name, separate from the C++ name, so renaming a
// class does not change it.
ENGINE_REGISTER_BEHAVIOUR(repositories::session::ObjViewPrefabInput,
                          "repositories.session.ObjViewPrefabInput")
ENGINE_REGISTER_BEHAVIOUR(repositories::session::EmailValidator,
                          "repositories.session.EmailValidator")
ENGINE_REGISTER_BEHAVIOUR(repositories::session::PasswordValidator,
                          "repositories.session.PasswordValidator")
ENGINE_REGISTER_BEHAVIOUR(repositories::session::TeamNameValidator,
                          "repositories.session.TeamNameValidator")
