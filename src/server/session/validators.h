#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"

// The checks of the e-mail, password and club-name inputs. Each validator sits on an input
// field whose parent carries an ObjViewPrefabInput; after every change of the text (typed or
// set by code) it rewrites that holder's Alert with a translated message, or empties it. The
// confirm buttons watch the alerts.
namespace repositories::session {

struct Validations {
  struct Email {
    static constexpr bool Required = true;
    static constexpr bool Lowercase = true;
  };
  struct Password {
    static constexpr int MinChars = 6;
    static constexpr int MaxChars = 15;
    static constexpr bool Required = true;
    static constexpr bool Lowercase = false;
  };
};

// One labelled input with its validation message.
class ObjViewPrefabInput : public core::SceneAgentBase {
 public:
  engine::Handle<engine::InputField> Input;
  engine::Handle<engine::Label> Alert;
  ENGINE_FIELDS(Input, Alert)
};

class ValidatorBase : public core::SceneAgentBase {
 public:
  // Message keys, shown translated with the first letter upper-cased.
  static constexpr std::string_view InputErrorEmail = "inputErrorEmail";
  static constexpr std::string_view InputErrorRequired = "inputErrorRequired";
  static constexpr std::string_view AlertTooShort = "alertTooShort";
  static constexpr std::string_view AlertTooLong = "alertTooLong";

  static void IsRequired(std::string_view text, engine::Label* alert, bool required);
  static void MinChars(std::string_view text, engine::Label* alert, int minimum);
  static void MaxChars(std::string_view text, engine::Label* alert, int maximum);
  // The length of UTF-8 text in UTF-16 code units: a character beyond the basic plane counts 2.
  static int Utf16Length(std::string_view text);

 protected:
  // The input on this object and the alert of the parent's holder; none leaves the validator
  // inert. Installs the filter and the change hook.
  bool Bind();
  void OnDestroy() override;
  static void Show(engine::Label* alert, std::string_view key);
  engine::Label* AlertLabel() const { return _alert.Get(); }
  engine::InputField* BoundInput() const { return _bound.Get(); }
  virtual char Filter(const std::string&, int, char c) const { return c; }
  virtual void ValidateText(const std::string& text) = 0;

 private:
  engine::Handle<engine::InputField> _bound;
  engine::Handle<engine::Label> _alert;
  int _listener = 0;
};

class EmailValidator : public ValidatorBase {
 public:
  engine::Handle<engine::InputField> _input;

  // The whole text matches the address pattern, ignoring case.
  static bool EmailIsValid(std::string_view text);
  // White space is refused (0); anything else goes in lower-cased.
  static char ValidateInput(const std::string& text, int position, char c);
  void ValidateText(const std::string& text) override;

 protected:
  void OnCreate() override;
  char Filter(const std::string& text, int position, char c) const override {
    return ValidateInput(text, position, c);
  }
};

class PasswordValidator : public ValidatorBase {
 public:
  engine::Handle<engine::InputField> _input;

  static char ValidateInput(const std::string&, int, char c) { return c; }
  void ValidateText(const std::string& text) override;

 protected:
  void OnCreate() override;
  // Without the focus the field goes back to the last text validated.
  void Update() override;

 private:
  std::optional<std::string> _text;
};

// The club-name input's alert stays empty until the player types: an untouched field has nothing
// wrong yet (and the profile's save button stays grey while the field is empty).
class TeamNameValidator : public ValidatorBase {
 public:
  static char ValidateInput(const std::string&, int, char c) { return c; }
  void ValidateText(const std::string& text) override;
  void InitializeTextField(std::string_view text);

 protected:
  void OnCreate() override;
};

}  // namespace repositories::session
