#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

// What the facilities' screens show per facility code: icons, titles, texts, action images,
// bar labels and which bars a facility's level moves. Searched by code with
// VarHelper::FindTextValue (first match; no match gives an empty value, and the screen leaves
// that element out). Texts are keys of the text table; sprites are names inside a sheet.
namespace configs {

class Facilities {
 public:
  using Pair = std::pair<std::string_view, std::string_view>;
  using Influences = std::span<const Pair>;

  // Sheets of the icons and of the pop-ups' action images.
  static constexpr std::string_view IconsSheet = "sprites/Sprite02";
  static constexpr std::string_view PopUpPrincipalImagesSheet = "sprites/Sprite01";

  // The agency's icon is the sprite named "CoachOfficeFacilitiesIcon" and its action image the
  // one named "PlayersMarketFacilitiesIcon", as the image resources name them.
  static constexpr std::array<Pair, 5> Icons{{
      {"fa", "CoachOfficeFacilitiesIcon"},
      {"coach", "TrainingFacilitiesIcon"},
      {"bank", "BankFacilitiesIcon"},
      {"stadium", "SportCityFacilitiesIcon"},
      {"marketing", "MarketingFacilitiesIcon"},
  }};
  static constexpr std::array<Pair, 5> PopUpTitle{{
      {"fa", "playerAgency"},
      {"coach", "coachOffice"},
      {"bank", "bank"},
      {"stadium", "sportsCenter"},
      {"marketing", "marketingOffice"},
  }};
  static constexpr std::array<Pair, 5> PopUpInfoTexts{{
      {"fa", "faInfo"},
      {"coach", "coachInfo"},
      {"bank", "bankInfo"},
      {"stadium", "stadiumInfo"},
      {"marketing", "marketingInfo"},
  }};
  // The sports centre and the bank have no action block.
  static constexpr std::array<Pair, 3> PopUpPrincipalImages{{
      {"fa", "PlayersMarketFacilitiesIcon"},
      {"coach", "TrainingFacilitiesIcon"},
      {"marketing", "MarketingFacilitiesIcon"},
  }};
  static constexpr std::array<Pair, 3> PopUpPrincipalTexts{{
      {"fa", "playerAgency"},
      {"coach", "fitnessCenter"},
      {"marketing", "marketingOffice"},
  }};
  // Label keys of the section-restriction bars.
  static constexpr std::array<Pair, 2> SectionRestrictions{{
      {"fa", "faMaxLevel"},
      {"coach", "coachLevel"},
  }};

  // Bar kinds.
  static constexpr std::string_view EvolutionCapacity = "Capacity";
  static constexpr std::string_view EvolutionSectionRestrictions = "SectionRestrictions";
  // The label of a capacity bar or unlock row: the code followed by this.
  static constexpr std::string_view CapacitySuffix = "Capacity";

  // (kind, facility code) pairs: the bars of the information pop-up...
  static constexpr std::array<Pair, 4> SportsCenterEvolution{{
      {EvolutionCapacity, "bank"},
      {EvolutionCapacity, "marketing"},
      {EvolutionSectionRestrictions, "coach"},
      {EvolutionSectionRestrictions, "fa"},
  }};
  static constexpr std::array<Pair, 2> PlayersMarketEvolution{{
      {EvolutionCapacity, "fa"},
      {EvolutionSectionRestrictions, "fa"},
  }};
  static constexpr std::array<Pair, 2> CoachEvolution{{
      {EvolutionCapacity, "coach"},
      {EvolutionSectionRestrictions, "coach"},
  }};
  static constexpr std::array<Pair, 1> BankEvolution{{{EvolutionCapacity, "bank"}}};
  static constexpr std::array<Pair, 1> MarketingEvolution{{{EvolutionCapacity, "marketing"}}};
  // ...and the unlock rows of the upgrade pop-up (the same pairs).
  static constexpr std::array<Pair, 4> SportsCenterUnLocks{{
      {EvolutionCapacity, "bank"},
      {EvolutionCapacity, "marketing"},
      {EvolutionSectionRestrictions, "coach"},
      {EvolutionSectionRestrictions, "fa"},
  }};
  static constexpr std::array<Pair, 2> PlayersMarketUnLocks{{
      {EvolutionCapacity, "fa"},
      {EvolutionSectionRestrictions, "fa"},
  }};
  static constexpr std::array<Pair, 2> CoachUnLocks{{
      {EvolutionCapacity, "coach"},
      {EvolutionSectionRestrictions, "coach"},
  }};
  static constexpr std::array<Pair, 1> BankUnLocks{{{EvolutionCapacity, "bank"}}};
  static constexpr std::array<Pair, 1> MarketingUnLocks{{{EvolutionCapacity, "marketing"}}};

  using Influence = std::pair<std::string_view, Influences>;
  static constexpr std::array<Influence, 5> EvolutionAllowed{{
      {"stadium", SportsCenterEvolution},
      {"fa", PlayersMarketEvolution},
      {"coach", CoachEvolution},
      {"bank", BankEvolution},
      {"marketing", MarketingEvolution},
  }};
  static constexpr std::array<Influence, 5> UnLocks{{
      {"stadium", SportsCenterUnLocks},
      {"fa", PlayersMarketUnLocks},
      {"coach", CoachUnLocks},
      {"bank", BankUnLocks},
      {"marketing", MarketingUnLocks},
  }};

  // The pairs of the first entry of that code; empty when none.
  static constexpr Influences Find(std::span<const Influence> list, std::string_view code) {
    for (const auto& [c, pairs] : list)
      if (c == code) return pairs;
    return {};
  }
};

}  // namespace configs
