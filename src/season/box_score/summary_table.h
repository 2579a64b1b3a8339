#pragma once

#include <cstddef>
#include <string_view>

namespace Views::regularSeason::boxScore {

// The quarter table's template for that many overtime periods, and how many overtime columns it
// has: more than three show the plain table (the totals still tell the score).
struct SummaryTableChoice {
  std::string_view Template;
  int OvertimeColumns = 0;
  bool operator==(const SummaryTableChoice&) const = default;
};

constexpr SummaryTableChoice ChooseSummaryTable(std::size_t overtimePeriods) {
  switch (overtimePeriods) {
    case 1:
      return {"SummaryTableOt1", 1};
    case 2:
      return {"SummaryTableOt2", 2};
    case 3:
      return {"SummaryTableOt3", 3};
    default:
      return {"SummaryTableNoOt", 0};
  }
}

}  // namespace Views::regularSeason::boxScore
