#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "training/objects/warm_up_objects.h"
#include "training/server/posts.h"

// The club's warm-ups and intensifiers, read afresh from the store slots on every query, and the
// calls that order warm-ups, finish their production and buy intensifiers. Each call keeps its own
// success callback, so overlapping calls never run one another's.
namespace repositories::trainings {

using Action = std::function<void()>;

// The units that pending matches already hold, by code (several entries may share one). The
// season's calendar provides them; without a source nothing is reserved.
class WarmUpReservations {
 public:
  using Source = std::function<std::vector<objects::ObjWarmUpReserved>()>;
  static void SetSource(Source source);
  static std::vector<objects::ObjWarmUpReserved> Get();
};

class WarmUpsRepository : public RepositoryBase<WarmUpsRepository> {
 public:
  WarmUpsRepository() { DependsOn({"WarmsUpConfig", "WarmsUpCreating"}); }

  std::vector<objects::ObjWarmUp> GetAll();
  // Each owned total less what pending matches hold; not clamped at 0.
  std::vector<objects::ObjWarmUp> GetAllAvailable();
  std::vector<objects::ObjWarmUpCreating> GetAllCreating();
  // The first kind of that exact code; an empty record when none has it.
  objects::ObjWarmUp GetWarmUpByCode(std::string_view code);
  std::vector<objects::ObjWarmUp> GetMyLevelWarmUps();
  std::vector<objects::ObjWarmUp> GetAboveMyLevelWarmUps();
  // The capacity of the kinds the coach level unlocks.
  std::int32_t MaxWarmUpsToHave();
  // Owned units of every kind, reservations included.
  std::int32_t WarmUpsAcumulated();
  static std::int32_t GetWarmUpAvailableTotal(const objects::ObjWarmUp& warmUp);
  // Ignoring letter case.
  bool IsCodeWarmUp(std::string_view code);

  void BuyWarmUp(const ServerConexion::request::posts::ObjPostWarmUpsCreate& body,
                 Action callBackOk);
  void FinishAllCreatingWarmUps(Action callBackOk, Action callBackKo = nullptr);
};

class IntensifiersRepository : public RepositoryBase<IntensifiersRepository> {
 public:
  IntensifiersRepository() { DependsOn({"IntensifiersConfig"}); }

  std::vector<objects::ObjIntensifier> GetAll();
  std::vector<objects::ObjWarmUp> GetAllBaseClass();
  std::vector<objects::ObjWarmUp> GetAllBaseClassAvailable();
  // Owned units of the kinds the coach level unlocks.
  std::int32_t TotalIntensifiersCount();
  // Owned units of every kind.
  std::int32_t Count();
  // Ignoring letter case.
  bool IsCodeIntensifier(std::string_view code);

  // On success the callback runs first, then the kinds are reloaded (blocking).
  void BuyIntensifier(const ServerConexion::request::posts::ObjPostBuyIntensifiers& post,
                      Action callbackOk);
};

// Stored and counted among the start-up slots; nothing of it is read.
class WarmsUpUserInfo : public RepositoryBase<WarmsUpUserInfo> {
 public:
  WarmsUpUserInfo() { DependsOn({"WarmsUpUserInfo"}); }
};

// On success the answer's "result", the whole list of kinds, replaces App::WarmsUpConfig.
class BuyWarmUps : public RepositoryBase<BuyWarmUps> {
 public:
  void Buy(const ServerConexion::request::posts::ObjPostWarmUpsCreate& body, Action callBackOk);
};

// The answer is not read and no slot is written: the caller reloads.
class FinishWarmUpsCreating : public RepositoryBase<FinishWarmUpsCreating> {
 public:
  void FinishAllWarmUps(Action callBackOk, Action callBackKo = nullptr);
};

}  // namespace repositories::trainings
