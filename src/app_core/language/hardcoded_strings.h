#pragma once

#include <string>

#include "engine/json/json.h"

// The two tables built into the game: the texts and the server error messages. Each holder
// keeps the whole JSON document as text and parses it on every Get, so callers always receive
// a tree of their own.
namespace core::hardcoded {

class HardcodedStringsBase {
 public:
  virtual ~HardcodedStringsBase() = default;

  // A new tree parsed from StringData; empty (with the reason logged) when it does not parse.
  engine::json::Node Get() const;

  std::string StringData;
};

// The built-in text table: language key to {"en", "es", sometimes "de"}.
class LanguageStrings : public HardcodedStringsBase {
 public:
  static constexpr const char* kResource = "tables/texts";
  LanguageStrings();
};

// The built-in error-message table.
class ErrorsStrings : public HardcodedStringsBase {
 public:
  static constexpr const char* kResource = "tables/errors";
  ErrorsStrings();
};

}  // namespace core::hardcoded
