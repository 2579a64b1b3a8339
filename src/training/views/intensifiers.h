#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "training/objects/warm_up_objects.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// The intensifiers screen: every intensifier kind as a row with its name, image, pack size, an
// information button and a gem button that buys one pack after the manager's confirmation.
namespace Views::intensifiers {

// One row's elements; IntensifierName and IntensifierType are not written.
class ObjViewIntensifierPrefab : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> TypeText;
  engine::Handle<engine::Image> IconImage;
  engine::Handle<engine::Label> CumulativeText;
  engine::Handle<engine::Object> ButtonContainer;
  engine::Handle<engine::Object> InfoContainer;
  engine::Handle<engine::Label> IntensifierName;
  engine::Handle<engine::Label> IntensifierType;
  ENGINE_FIELDS(TypeText, IconImage, CumulativeText, ButtonContainer, InfoContainer,
                IntensifierName, IntensifierType)
};

// The list, built once when it first runs, one frame after it starts.
class ScrollIntensifiers : public ::core::SceneAgentBase {
 public:
  engine::TemplateRef IntensifierPrefab;
  engine::Handle<engine::Object> Content;
  // The seven pictures, by the code's index (Images::IntensifiersItems).
  std::vector<std::string> AvailableIcons;
  std::string IntensifiersSprite;
  engine::Handle<engine::ScrollView> ScrollView;
  ENGINE_FIELDS(IntensifierPrefab, Content, AvailableIcons, IntensifiersSprite, ScrollView)

  void OnReceivedNewModels(
      const std::vector<repositories::trainings::objects::ObjIntensifier>& all);
  // "5 Intensifiers" in the user's language.
  static std::string PackText(std::int32_t items);

 protected:
  void Start() override;

 private:
  engine::Routine UpdateItems();
  void FillRow(ObjViewIntensifierPrefab& row,
               const repositories::trainings::objects::ObjIntensifier& kind);
};

class Intensifiers : public ::core::ViewBase {
 public:
  engine::Handle<engine::Label> TitleText;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, TitleText)

 protected:
  void OnCreate() override;
  void OnEnableView() override;
};

}  // namespace Views::intensifiers

namespace Actions::intensifiers {

// A row's gem button: asks for confirmation.
class ButtonBuyIntensifier : public core::ActionBase {
 public:
  std::string Code;
  std::int32_t Amount = 0;
  std::string PaymentType;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, Code, Amount, PaymentType)

 protected:
  void OnClickAction() override;
};

// The confirmation's purchase button: buys one pack.
class ConfirmBuyIntensifier : public core::ActionBase {
 public:
  ConfirmBuyIntensifier() { SingleFlight = true; }
  std::string IntensifierCode;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, IntensifierCode)

  // After a purchase: one step done, the message on the current screen, the header reloaded.
  static void RequestOk();

 protected:
  void OnClickAction() override;
};

// Opens the pop-up about intensifiers (registry IntensifierPopUp).
class ShowIntensifierStats : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::intensifiers
