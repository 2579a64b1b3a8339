#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app_core/configs/config_types.h"

// Names of the game's images: sprite-sheet paths, sprite names inside them, two single-image
// folders, and the small tables that turn an item's code or a quantity into a picture.
// Sprite names are compared exactly (case and spaces count).
namespace configs {

struct Images {
  using Text = std::string_view;

  struct Sprites {
    static constexpr Text ButtonsSprites1 = "sprites/Sprite01";  // general icons
    static constexpr Text ButtonsSprites2 = "sprites/Sprite02";  // facilities and more icons
    static constexpr Text ButtonsSprites3 = "sprites/Sprite03";  // coin, gem, check, cross

    // Third sheet.
    static constexpr Text CoinIcon = "CoinIcon";
    static constexpr Text GemIcon = "GemIcon";
    static constexpr Text CheckIcon = "CheckIcon";
    static constexpr Text CrossIcon = "CrossChallengeIcon";
    // The open and closed state of a folding panel's arrow.
    static constexpr Text ArrowOpen = "ArrowOpen";
    static constexpr Text ArrowClose = "ArrowClose";
    // First sheet.
    static constexpr Text CheckNotificationsIcon = "CheckNotificationsIcon";
    static constexpr Text AlarmSmallIcon = "AlarmSmallIcon";
    static constexpr Text Information = "InformationFacilitiesIcon";
    // Second sheet: the facilities table.
    static constexpr Text SportsCenter = "SportCityFacilitiesIcon";
    static constexpr Text TrainingOffice = "TrainingFacilitiesIcon";
    static constexpr Text TrainingOfficeOrange = "TrainingFacilitiesIcon";
    static constexpr Text MarketingOffice = "MarketingFacilitiesIcon";
    static constexpr Text MarketingOfficeOrange = "MarketingFacilitiesIcon";
    static constexpr Text Bank = "BankFacilitiesIcon";
    static constexpr Text PlayerAgency = "CoachOfficeFacilitiesIcon";
    static constexpr Text PlayersMarketOrange = "PlayersMarketFacilitiesIcon";

    // A challenge reward's icon by its type: "COINS" the coin, "GEMS" the gem, else empty.
    static Text ChallengeRewardIcon(std::string_view rewardType);

    struct Alarms {
      static constexpr Text AlarmsSprites = "sprites/Sprite03";
      static constexpr Text Alarm2D = "Alarm2dIcon";
      static constexpr Text Alarm2H = "Alarm2hIcon";
      static constexpr Text Alarm7D = "Alarm7dIcon";
      static constexpr Text Alarm24H = "Alarm24hIcon";
      static constexpr Text AlarmError = "AlarmErrorIcon";
    };

    struct WarmUps {
      static constexpr Text WarmUpsSprites = "sprites/SpriteWarmups";
      static constexpr Text WarmUpsSpritesBn = "sprites/SpriteWarmupsbn";  // none owned
      static constexpr Text MoralesIcon = "IconMoral";
      static constexpr Text InjuriesIcon = "IconTreatments";
      static constexpr Text RestsIcon = "IconEnergy";
      static constexpr Text RandomIcon = "IconAleatory";

      // A condition reward's icon by its condition type ("injuries", "morales", "rests");
      // any other type, or none (empty), gives RandomIcon.
      static Text ConditionRewardIcon(std::string_view conditionType);
    };

    struct Intensifiers {
      static constexpr Text IntensifiersSprites = "sprites/SpriteIntensifiers";
      static constexpr Text IntensifiersSpritesBn = "sprites/SpriteIntensifiersbn";  // none owned
      static constexpr Text IntensifierBgdImg = "sprites/ImgIntensifiersBackground";
    };

    // Side-menu icons in the order of the side menu's items.
    struct SideMenu {
      static constexpr Text Path1 = "sprites/Sprite01";
      static constexpr Text Path2 = "sprites/Sprite02";
      static constexpr Text MyMatches = "MatchesIcon";               // first sheet
      static constexpr Text Schedule = "ScheduleIcon";               // first
      static constexpr Text Standing = "TemplateIcon";               // first
      static constexpr Text Stats = "StatisticsIcon";                // first
      static constexpr Text Facilities = "FacilitiesSmallIcon";      // second
      static constexpr Text PlayersMarket = "MarketSmallIcon";       // second
      static constexpr Text FitnessCenter = "GymSmallIcon";          // second
      static constexpr Text Team = "EquipmentSheetIcon";             // first
      static constexpr Text Roster = "TemplateIcon";                 // first
      static constexpr Text LineUp = "LineupIcon";                   // second
      static constexpr Text Challenges = "ChallengeFacilitiesIcon";  // second
      static constexpr Text Alarm = "AlarmIcon";                     // first
      static constexpr Text ChallengesHistory = "StatisticsIcon";    // first
      static constexpr Text Notifications = "NotificationIcon";      // first
      static constexpr Text Shop = "StoreSmallIcon";                 // second
      static constexpr Text Profile = "ProfileIcon";                 // first
      static constexpr Text Settings = "SettingsIcon";               // first
    };

    // The home screen's badges, loaded from Path followed by the name (spaces included).
    struct TeamsShields {
      static constexpr Text Path = "Images/home/";
      static constexpr Text LocalBadge = "Local Badge";
      static constexpr Text VisitorBadge = "Visitor Badge";
    };
  };

  // One-player challenge map: button backgrounds from the template's own sprite list.
  struct Challenges {
    static constexpr Text GreyButton = "ButtonGrayBlock";  // locked
    static constexpr Text OrangeButton = "ButtonOrange";   // unlocked, not completed
    static constexpr Text GreenButton = "GreenButton-04";  // completed

    // Country code to the name of its image in the country screen's image list.
    static constexpr std::array<TextPair, 11> Countries{{
        {"country-IT", "italy"},
        {"country-AR", "argentina"},
        {"country-LI", "lithuania"},
        {"country-RU", "russia"},
        {"country-BZ", "brazil"},
        {"country-UK", "unitedkingdom"},
        {"country-DE", "germany"},
        {"country-CA", "canada"},
        {"country-CH", "neutral"},
        {"country-SP", "spain"},
        {"country-EU", "usa"},
    }};

    // The image of the first pair whose code equals; empty when none does (no image shown).
    static Text CountryImage(std::string_view countryCode);
  };

  // Level backgrounds of a facility, in Path.
  struct Facilities {
    static constexpr Text Path = "Images/facilities/";
    static constexpr Text GrayBackgroundIcon = "FacilitiesBlackButton";
    static constexpr Text OrangeBackgroundIcon = "FacilitiesBlueButton";
    static constexpr Text GreenBackgroundIcon = "FacilitiesGreenButton";
  };

  // Daily visit reward, by name from the day template's own icon list.
  struct Recurrence {
    static constexpr Text Day1 = "coin1";
    static constexpr Text Day2 = "Coin2";
    static constexpr Text Day3 = "Coin3";
    static constexpr Text Day4 = "Coin4";
    static constexpr Text Day5 = "Gem";
  };

  // Alarm icons and their positions in the header's icon list, in load order.
  static constexpr std::array<NamePosition, 5> AlarmsItems{{
      {Sprites::Alarms::Alarm2D, 0},
      {Sprites::Alarms::Alarm2H, 1},
      {Sprites::Alarms::Alarm7D, 2},
      {Sprites::Alarms::Alarm24H, 3},
      {Sprites::Alarms::AlarmError, 4},
  }};

  // Gem quantity threshold to the pack picture's position; position 5 is not used.
  static constexpr std::array<ThresholdPosition, 8> ShopItems{{
      {100, 0},
      {240, 1},
      {600, 2},
      {1800, 3},
      {4500, 4},
      {30000, 6},
      {100000, 7},
      {200000, 8},
  }};

  // Intensifier code to the position of its picture in the intensifiers list.
  static constexpr std::array<NamePosition, 7> IntensifiersItems{{
      {"freeThrowSpecial", 0},
      {"blocksSpecial", 1},
      {"field3pGoalSpecial", 2},
      {"fieldGoalsSpecial", 3},
      {"handleSpecial", 4},
      {"rebSpecial", 5},
      {"stealsSpecial", 6},
  }};

  // Intensifier code to its sprite name.
  static constexpr std::array<TextPair, 7> IntensifiersAdaptor{{
      {"freeThrowSpecial", "GoldenWrist"},
      {"blocksSpecial", "Guardian"},
      {"field3pGoalSpecial", "IceMan"},
      {"fieldGoalsSpecial", "InsideMaster"},
      {"handleSpecial", "Magician"},
      {"rebSpecial", "Rebounder"},
      {"stealsSpecial", "Stealer"},
  }};

  // Position of an alarm icon: the first pair whose name equals; 0 when none does.
  static int AlarmPosition(std::string_view spriteName);
  // The icon of a protection offer by its name: "guard1", "alarm1", "alarm2", else the 7-day one.
  static Text AlarmSprite(std::string_view alarmName);
  // Picture of a pack of `gems`: the last pair whose threshold is at most gems; 0 below 100.
  static int ShopItemPosition(std::int64_t gems);
  // Picture position of an intensifier code; 0 for an unknown code.
  static int IntensifierPosition(std::string_view code);
  // Sprite name of an intensifier code; empty for an unknown code.
  static Text IntensifierSprite(std::string_view code);
};

}  // namespace configs
