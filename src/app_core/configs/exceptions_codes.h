#pragma once

namespace configs {

struct ExceptionsCodes {
  // A bid or direct buy that first needs the club's fee paid.
  static constexpr int PayTaxes = 150006;
};

}  // namespace configs
