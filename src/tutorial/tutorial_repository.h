#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"

namespace repositories::tutorial {

// One entry of the tutorial status ("tutorialByType").
struct ObjTutorialStatus {
  std::string Type;
  std::int32_t Step = 0;
  std::int32_t StepsTotal = 0;
  bool Done = false;
};

// The tutorials' progress, read afresh from App::Tutorial on every call.
class TutorialRepository : public RepositoryBase<TutorialRepository> {
 public:
  static constexpr std::string_view TypeSignup = "SIGNUP";
  static constexpr std::string_view TypeHome = "HOME";
  static constexpr std::string_view TypeBattles = "BATTLES";
  static constexpr std::string_view TypeRegularSeason = "REGULARSEASON";

  TutorialRepository() { DependsOn({"Tutorial"}); }

  std::vector<ObjTutorialStatus> GetAll() const;
  // The first status of that type (exact match); raises MissingValueException when none.
  ObjTutorialStatus GetByType(std::string_view type) const;
  bool IsTutorialDone(std::string_view type) const { return GetByType(type).Done; }
  std::int32_t GetLastStepDone(std::string_view type) const { return GetByType(type).Step; }
};

}  // namespace repositories::tutorial
