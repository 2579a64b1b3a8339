/*
 * Holds the single shared set of readers and turns a read through an unset one into an exception.
 */
#include "ui_kit/header_sources.h"

#include <string>

#include "app_core/exceptions/exceptions.h"

namespace core {

HeaderSources& HeaderSources::Current() {
  static HeaderSources sources;
  return sources;
}

void HeaderSources::Unset(std::string_view what) {
  throw exceptions::MissingValueException("header: no reader for " + std::string(what));
}

}  // namespace core
