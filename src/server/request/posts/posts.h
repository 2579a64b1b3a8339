#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/request/posts/obj_post_base.h"

// Every request body the game posts, with its form keys in the order they are sent.
namespace repositories::ServerConexion::request::posts {

// The task group to activate.
struct ObjPostActivateTasksGroup : ObjPostBase {
  std::string GroupField = "group";
  std::string Group;
  HOOPREIGN_POST_FIELDS(ObjPostBase, GroupField, Group)
};

struct ObjPostAnayticsEvent : ObjPostBase {
  std::string UuidField = "uuid";
  std::string Uuid = DefaultUuid();
  std::string UsersIdField = "usersId";
  std::string UsersId;
  std::string ActionField = "action";
  std::string Action;
  std::string LabelField = "label";
  std::string Label;
  std::string ValueField = "value";
  std::int32_t Value = 0;
  // The installation's analytics id, never a credential.
  static std::string DefaultUuid();
  HOOPREIGN_POST_FIELDS(ObjPostBase, UuidField, Uuid, UsersIdField, UsersId, ActionField, Action, LabelField, Label, ValueField, Value)
};

// Condition items to spend on one player.
struct ObjPostApplyConditionToPlayer : ObjPostBase {
  std::string PlayersIdField = "playersId";
  std::int32_t PlayersId = 0;
  std::string NumMoralesField = "numMorales";
  std::int32_t NumMorales = 0;
  std::string NumRestsField = "numRests";
  std::int32_t NumRests = 0;
  std::string NumInjuriesField = "numInjuries";
  std::int32_t NumInjuries = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId, NumMoralesField, NumMorales, NumRestsField, NumRests, NumInjuriesField, NumInjuries)
};

struct ObjPostApplyTraining : ObjPostBase {
  std::string TypeField = "type";
  std::string Type;
  std::string TrainingsIdField = "trainings_id";
  std::int32_t TrainingsId = 0;
  std::string PlayersIdField = "players_id";
  std::int32_t PlayersId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TypeField, Type, TrainingsIdField, TrainingsId, PlayersIdField, PlayersId)
};

struct ObjPostBuyAlarms : ObjPostBase {
  std::string ChallengeAlarmConfigIdField = "challengeAlarmConfigId";
  std::int32_t ChallengeAlarmConfigId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, ChallengeAlarmConfigIdField, ChallengeAlarmConfigId)
};

// A coin pack, paid with gems.
struct ObjPostBuyCoins : ObjPostBase {
  std::string ProductIdField = "productId";
  std::int32_t ProductId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, ProductIdField, ProductId)
};

// One completed in-app purchase, handed to the server.
struct ObjPostBuyGems : ObjPostBase {
  std::string ProductIdField = "productId";
  std::string ProductId;
  std::string OrderIdField = "orderId";
  std::string OrderId;
  std::string TypeField = "type";
  std::string Type;
  std::string PackageNameField = "packageName";
  std::string PackageName;
  std::string PurchaseTimeField = "purchaseTime";
  std::string PurchaseTime;
  std::string PurchaseStateField = "purchaseState";
  std::string PurchaseState;
  std::string PurchaseTokenField = "purchaseToken";
  core::SecretText PurchaseToken;
  std::string MarketField = "market";
  std::string Market;
  HOOPREIGN_POST_FIELDS(ObjPostBase, ProductIdField, ProductId, OrderIdField, OrderId, TypeField, Type, PackageNameField, PackageName, PurchaseTimeField, PurchaseTime, PurchaseStateField, PurchaseState, PurchaseTokenField, PurchaseToken, MarketField, Market)
};

struct ObjPostBuyInjuries : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code)
};

struct ObjPostBuyIntensifiers : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code)
};

struct ObjPostBuyLive : ObjPostBase {
  std::string TeamIdField = "teamId";
  std::int32_t TeamId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TeamIdField, TeamId)
};

struct ObjPostBuyMorale : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code)
};

struct ObjPostBuyRests : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code)
};

// Kind of challenge or battle, and the opponent when there is one.
struct ObjPostChallengeMatchConfig : ObjPostBase {
  std::string TypeField = "type";
  std::string Type;
  std::string TeamIdField = "teamId";
  std::optional<std::int32_t> TeamId;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TypeField, Type, TeamIdField, TeamId)
};

struct ObjPostCollectBattleReward : ObjPostBase {
  std::string RewardBattleIdField = "rewardBattleId";
  std::int32_t RewardBattleId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, RewardBattleIdField, RewardBattleId)
};

struct ObjPostCollectReward : ObjPostBase {
  std::string UsersRewardsIdField = "usersRewardsId";
  std::int32_t UsersRewardsId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UsersRewardsIdField, UsersRewardsId)
};

struct ObjPostDailyTraining : ObjPostBase {
  std::string TypeField = "type";
  std::string Type;
  std::string TrainingField = "training";
  std::string Training;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TypeField, Type, TrainingField, Training)
};

struct ObjPostDiscardTask : ObjPostBase {
  std::string UsersTasksIdField = "usersTasksId";
  std::int32_t UsersTasksId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UsersTasksIdField, UsersTasksId)
};

// Carries no data; the server wants a form.
struct ObjPostEndWarmUpsCreating : ObjPostBase {
  std::string NoneField = "none";
  std::string None;
  HOOPREIGN_POST_FIELDS(ObjPostBase, NoneField, None)
};

struct ObjPostFirePlayer : ObjPostBase {
  std::string PlayersIdField = "players_id";
  std::int32_t PlayersId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId)
};

struct ObjPostGameBoxScore : ObjPostBase {
  std::string GameSimulationsIdField = "game_simulations_id";
  std::int32_t GameSimulationsId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, GameSimulationsIdField, GameSimulationsId)
};

struct ObjPostGameSumary : ObjPostBase {
  std::string GameSimulationsIdField = "game_simulations_id";
  std::int32_t GameSimulationsId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, GameSimulationsIdField, GameSimulationsId)
};

struct ObjPostGetGameOrderForMatch : ObjPostBase {
  std::string TeamIdField = "team_id";
  std::int32_t TeamId = 0;
  std::string SchedulerCentralIdField = "scheduler_central_id";
  std::int32_t SchedulerCentralId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TeamIdField, TeamId, SchedulerCentralIdField, SchedulerCentralId)
};

struct ObjPostGetTutorial : ObjPostBase {
  std::string AppVersionField = "appVersion";
  std::string AppVersion;
  HOOPREIGN_POST_FIELDS(ObjPostBase, AppVersionField, AppVersion)
};

// Log-in by e-mail, guest or social account; the password is a secret and never printed.
struct ObjPostLogIn : ObjPostBase {
  std::string UsernameField = "username";
  std::string Username;
  std::string PasswordField = "password";
  core::SecretText Password;
  std::string FacebookIdField = "facebookId";
  std::string FacebookId;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UsernameField, Username, PasswordField, Password, FacebookIdField, FacebookId)
};

struct ObjPostSignUp : ObjPostBase {
  std::string UsernameField = "username";
  std::string Username;
  std::string PasswordField = "password";
  core::SecretText Password;
  std::string Password2Field = "password2";
  core::SecretText Password2;
  std::string FacebookIdField = "facebookId";
  std::string FacebookId;
  std::string TeamNameField = "teamName";
  std::string TeamName;
  std::string LanguageField = "language";
  std::string Language;
  std::string BundleCodeField = "bundleCode";
  std::string BundleCode;
  std::string VersionField = "version";
  std::string Version;
  std::string MarketField = "market";
  std::string Market;
  std::string DeviceLangField = "deviceLang";
  std::string DeviceLang;
  std::string DeviceLocationField = "deviceLocation";
  std::string DeviceLocation;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UsernameField, Username, PasswordField, Password, Password2Field, Password2,
                        FacebookIdField, FacebookId, TeamNameField, TeamName, LanguageField, Language,
                        BundleCodeField, BundleCode, VersionField, Version, MarketField, Market, DeviceLangField,
                        DeviceLang, DeviceLocationField, DeviceLocation)
};

struct ObjPostNoLevelToBuyPlayer : ObjPostBase {
  std::string PlayersIdField = "players_id";
  std::int32_t PlayersId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId)
};

struct ObjPostNotificationEnableDisable : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  std::string TypeField = "type";
  std::string Type;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code, TypeField, Type)
};

// Never set: both go empty.
struct ObjPostNotificationsUnRead : ObjPostBase {
  std::string LimitField = "limit";
  std::optional<std::int32_t> Limit;
  std::string PaginateField = "paginate";
  std::optional<std::int32_t> Paginate;
  HOOPREIGN_POST_FIELDS(ObjPostBase, LimitField, Limit, PaginateField, Paginate)
};

struct ObjPostPlayer : ObjPostBase {
  std::string PlayersIdField = "playersId";
  std::optional<std::int32_t> PlayersId;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId)
};

struct ObjPostPlayerCareer : ObjPostBase {
  std::string PlayersIdField = "playersId";
  std::optional<std::int32_t> PlayersId;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId)
};

// buyNow is 1 or 0.
struct ObjPostPlayerOffer : ObjPostBase {
  std::string TransferIdField = "transfer_id";
  std::int32_t TransferId = 0;
  std::string OfferField = "offer";
  std::int32_t Offer = 0;
  std::string BuyNowField = "buyNow";
  std::int32_t BuyNow = 0;
  std::string PlayersIdField = "players_id";
  std::int32_t PlayersId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TransferIdField, TransferId, OfferField, Offer, BuyNowField, BuyNow, PlayersIdField, PlayersId)
};

// Which market list.
struct ObjPostPlayersAgency : ObjPostBase {
  std::string TypeField = "type";
  std::string Type;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TypeField, Type)
};

struct ObjPostPlayersAgencyInfo : ObjPostBase {
  std::string TransferIdField = "transferId";
  std::int32_t TransferId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TransferIdField, TransferId)
};

// Collects the daily visit reward; carries no data.
struct ObjPostRecurrency : ObjPostBase {
  std::string NoneField = "none";
  std::string None;
  HOOPREIGN_POST_FIELDS(ObjPostBase, NoneField, None)
};

// Line-up elements carry the members "position" and "players_id".
struct ObjPostSaveGameOrder : ObjPostBase {
  std::string TeamIdField = "team_id";
  std::int32_t TeamId = 0;
  std::string Shooter1Field = "shooter_1";
  std::int32_t Shooter1 = 0;
  std::string Shooter2Field = "shooter_2";
  std::int32_t Shooter2 = 0;
  std::string Shooter3Field = "shooter_3";
  std::int32_t Shooter3 = 0;
  std::string OffensiveField = "offensive";
  std::string Offensive;
  std::string SpeedField = "speed";
  std::string Speed;
  std::string TrapField = "trap";
  std::string Trap;
  std::string PressureField = "pressure";
  std::string Pressure;
  std::string PlayerArray = "player";
  std::vector<ObjPostList> Player;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TeamIdField, TeamId, Shooter1Field, Shooter1, Shooter2Field, Shooter2, Shooter3Field, Shooter3, OffensiveField, Offensive, SpeedField, Speed, TrapField, Trap, PressureField, Pressure, PlayerArray, Player)
};

struct ObjPostSaveGameOrderForMatch : ObjPostSaveGameOrder {
  std::string SchedulerCentralIdField = "scheduler_central_id";
  std::int32_t SchedulerCentralId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostSaveGameOrder, SchedulerCentralIdField, SchedulerCentralId)
};

// Warm-up elements carry "code" and "number".
struct ObjPostChallengeSimulation : ObjPostSaveGameOrderForMatch {
  std::string TypeField = "type";
  std::string Type;
  std::string WarmUpArray = "warmUp";
  std::vector<ObjPostList> WarmUp;
  HOOPREIGN_POST_FIELDS(ObjPostSaveGameOrderForMatch, TypeField, Type, WarmUpArray, WarmUp)
};

struct ObjPostSchedulerDate : ObjPostBase {
  std::string DateField = "date";
  std::string Date;
  HOOPREIGN_POST_FIELDS(ObjPostBase, DateField, Date)
};

// One orderBy element with "order" and "sort".
struct ObjPostSearchPlayersFaMarket : ObjPostBase {
  std::string IsCField = "is_c";
  std::optional<std::int32_t> IsC;
  std::string IsPfField = "is_pf";
  std::optional<std::int32_t> IsPf;
  std::string IsSfField = "is_sf";
  std::optional<std::int32_t> IsSf;
  std::string IsSgField = "is_sg";
  std::optional<std::int32_t> IsSg;
  std::string IsPgField = "is_pg";
  std::optional<std::int32_t> IsPg;
  std::string InsideField = "inside";
  std::optional<std::int32_t> Inside;
  std::string OutsideField = "outside";
  std::optional<std::int32_t> Outside;
  std::string GeneralRatingField = "general_rating";
  std::optional<std::int32_t> GeneralRating;
  std::string RatingMaxField = "ratingMax";
  std::optional<std::int32_t> RatingMax;
  std::string RatingMinField = "ratingMin";
  std::optional<std::int32_t> RatingMin;
  std::string RatingOperationField = "rating_operation";
  std::string RatingOperation;
  std::string AgeMaxField = "ageMax";
  std::optional<std::int32_t> AgeMax;
  std::string AgeMinField = "ageMin";
  std::optional<std::int32_t> AgeMin;
  std::string MaxPriceField = "maxPrice";
  std::optional<std::int32_t> MaxPrice;
  std::string OrderByArray = "orderBy";
  std::vector<ObjPostList> OrderBy;
  HOOPREIGN_POST_FIELDS(ObjPostBase, IsCField, IsC, IsPfField, IsPf, IsSfField, IsSf, IsSgField, IsSg, IsPgField, IsPg, InsideField, Inside, OutsideField, Outside, GeneralRatingField, GeneralRating, RatingMaxField, RatingMax, RatingMinField, RatingMin, RatingOperationField, RatingOperation, AgeMaxField, AgeMax, AgeMinField, AgeMin, MaxPriceField, MaxPrice, OrderByArray, OrderBy)
};

// "ppp", "ast", "reb", "stl" or "blk".
struct ObjPostSeasonStats : ObjPostBase {
  std::string StatField = "stat";
  std::string Stat;
  HOOPREIGN_POST_FIELDS(ObjPostBase, StatField, Stat)
};

struct ObjPostSellPlayer : ObjPostBase {
  std::string PlayersIdField = "players_id";
  std::int32_t PlayersId = 0;
  std::string PriceField = "price";
  std::int32_t Price = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId, PriceField, Price)
};

struct ObjPostSimilarPlayers : ObjPostBase {
  std::string PlayersIdField = "playersId";
  std::int32_t PlayersId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId)
};

struct ObjPostTasksDone : ObjPostBase {
  std::string UsersTasksIdField = "usersTasksId";
  std::int32_t UsersTasksId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UsersTasksIdField, UsersTasksId)
};

struct ObjPostTutorialStep : ObjPostBase {
  std::string StepField = "step";
  std::optional<std::int32_t> Step;
  std::string TypeField = "type";
  std::string Type;
  HOOPREIGN_POST_FIELDS(ObjPostBase, StepField, Step, TypeField, Type)
};

// A facility code.
struct ObjPostUpgradeLevel : ObjPostBase {
  std::string UpgradeLevelField = "upgradeLevel";
  std::string UpgradeLevel;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UpgradeLevelField, UpgradeLevel)
};

struct ObjPostFinishImprovementLevel : ObjPostUpgradeLevel {
};

struct ObjPostVideoReward : ObjPostBase {
  std::string TypeField = "type";
  std::string Type;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TypeField, Type)
};

struct ObjPostWarmUpsCreate : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  std::string QuantityField = "quantity";
  std::optional<std::int32_t> Quantity;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code, QuantityField, Quantity)
};

}  // namespace repositories::ServerConexion::request::posts
