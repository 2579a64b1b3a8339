#pragma once

#include <string_view>

// Names of elements inside the screens themselves that code finds by name (exact compare),
// a few instance names and three text keys.
namespace configs {

struct ViewNames {
  // Screen frame and menus

  struct Scene {
    static constexpr std::string_view MainParent = "View";
    static constexpr std::string_view SecondaryButtonsParent = "MenusSecundary";
    static constexpr std::string_view PrimaryButtonsParent = "MenusPrimary";
  };

  // Account screens

  struct Session {
    static constexpr std::string_view PasswordContainer = "PasswordContainer";
  };

  struct Profile {
    static constexpr std::string_view TeamName = "TeamName";
    static constexpr std::string_view TeamNameAlert = "TeamNameAlert";
    static constexpr std::string_view TeamNameDisplay = "EditTeamNameButton";
    static constexpr std::string_view SaveTeamNameButton = "SaveNameButtonContainer";
  };

  // Game order

  struct GameOrder {
    // Both are direct children of the roster button, not found by a deep search.
    static constexpr std::string_view RosterButtonText = "RosterText";
    static constexpr std::string_view RosterButtonArrow = "Arrow";
  };

  struct MultiScroll {
    static constexpr std::string_view HeaderAutoScroll = "HeaderAutoScrollArea";
    static constexpr std::string_view FooterAutoScroll = "FooterAutoScrollArea";
  };

  struct TeamsComparison {
    static constexpr std::string_view ComparisonParent = "Comparison";
  };

  // Season and box score

  struct GameBoxScore {
    struct Summary {
      static constexpr std::string_view Name = "Summary";
    };

    struct Review {
      static constexpr std::string_view Name = "Review";
    };

    // One row element per statistic; inside a row, Left shows the visiting team's value and
    // Right the local team's.
    struct TeamComparison {
      static constexpr std::string_view Name = "Comparative";
      static constexpr std::string_view TeamNames = "TeamNames";
      static constexpr std::string_view Tc = "Tc";
      static constexpr std::string_view ThreeP = "3p";
      static constexpr std::string_view FtPer = "FtPer";
      static constexpr std::string_view RebOf = "RebOf";
      static constexpr std::string_view RebDef = "RebDef";
      static constexpr std::string_view Ast = "Ast";
      static constexpr std::string_view Stl = "Stl";
      static constexpr std::string_view Blk = "Blk";
      static constexpr std::string_view Tov = "Tov";
      static constexpr std::string_view Pf = "Pf";

      struct RowElements {
        static constexpr std::string_view Left = "Left";
        static constexpr std::string_view Right = "Right";
      };
    };

    struct BoxScore {
      static constexpr std::string_view Name = "BoxScore";
      static constexpr std::string_view TeamSelector = "TeamSelector";
      static constexpr std::string_view Home = "Home";
      static constexpr std::string_view Away = "Away";
      static constexpr std::string_view Background = "Background";
      static constexpr std::string_view Text = "Text";
      static constexpr std::string_view DynamicTables = "DynamicTables";
    };
  };

  // Text keys, not element names.
  struct MatchesLanguage {
    static constexpr std::string_view Game = "game";
    static constexpr std::string_view Season = "season";
    static constexpr std::string_view Category = "category";
  };

  // Challenges and the gym

  struct ChallengesMultiplayerSearch {
    static constexpr std::string_view WarmUpsPanel = "WarmUpsPanel";
    static constexpr std::string_view IntensifiersPanel = "IntensifiersPanel";
  };

  struct ChallengeHistory {
    static constexpr std::string_view AlarmIcon = "AlarmIcon";
    static constexpr std::string_view RevengeButtonContainer = "RevengeButtonContainer";
  };

  struct Gym {
    static constexpr std::string_view TrainingsTitle = "TrainingsTitle";
    static constexpr std::string_view TrainingsText = "TrainingsText";
    static constexpr std::string_view WarmUpsTitle = "WarmUpsTitle";
    static constexpr std::string_view WarmUpsText = "WarmUpsText";
  };
};

}  // namespace configs
