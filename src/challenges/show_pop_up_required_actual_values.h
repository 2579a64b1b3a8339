/*
 * Holds the label handles of a row, the keys and numbers to show, and the prefab that writes the
 * second into the first. The data has to be set before Load, and a later change shows only after
 * another Load.
 */
#pragma once

#include <string>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

namespace Views::challenges {

struct ObjViewRequiredActualValues {
  engine::Handle<engine::Label> RequiredLabel;
  engine::Handle<engine::Label> RequiredValue;
  engine::Handle<engine::Label> CurrentLabel;
  engine::Handle<engine::Label> CurrentValue;
  ENGINE_FIELDS(RequiredLabel, RequiredValue, CurrentLabel, CurrentValue)
};

struct ObjRequiredActualValues {
  std::string RequiredLabel;  // language keys
  std::string CurrentLabel;
  float RequiredValue = 0;
  float CurrentValue = 0;
  ENGINE_FIELDS(RequiredLabel, CurrentLabel, RequiredValue, CurrentValue)
};

// A row of a required and a current value inside a pop-up.
class ShowPopUpRequiredActualValues : public core::PrefabBase {
 public:
  // The member bears the name of its type, so the type is written with its namespace; inside this
  // class the bare name means the member.
  Views::challenges::ObjViewRequiredActualValues ObjViewRequiredActualValues;
  Views::challenges::ObjRequiredActualValues ObjRequiredActualValues;
  ENGINE_FIELDS(ObjViewRequiredActualValues, ObjRequiredActualValues)

  // Labels translated, values as plain numbers ("3.5", "1200").
  void Load();
  static std::string InvariantNumber(float value);
};

}  // namespace Views::challenges
