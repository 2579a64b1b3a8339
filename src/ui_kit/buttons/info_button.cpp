/*
 * Builds an information button inside its object and gives the template's Info element the click
 * behaviour that its type asks for. For a pop-up, the title and text travel through ShowInfo,
 * which on a click logs the event and then opens the pop-up from its own object.
 */
#include "ui_kit/buttons/info_button.h"

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/ui_links.h"

namespace core {

void InfoButton::Load(std::string_view text, std::optional<std::string_view> title, int type) {
  if (_btnPrefab) return;
  engine::TemplateRef source = links::RegistryTemplate("InfoButton");
  engine::Object* instance =
      source ? engine::Templates::Instantiate(source, &GetObject()) : nullptr;
  if (instance == nullptr) {
    engine::LogError("info button: no InfoButton template for " + GetObject().Path());
    return;
  }
  // Stored before the Info element is looked up, so if that is missing, a later Load returns at
  // once instead of building a second instance.
  _btnPrefab = instance;
  _text = std::string(text);
  _title = title ? std::optional<std::string>(std::string(*title)) : std::nullopt;
  auto* holder = instance->GetBehaviour<ObjViewInfoButton>();
  engine::Object* info = holder ? holder->Info.Get() : nullptr;
  if (info == nullptr) {
    engine::LogError("info button: the template has no Info element");
    return;
  }
  if (type == TypeWarning) {
    // A warning never opens a pop-up: whatever would open one goes first.
    if (auto* popUp = info->GetBehaviour<ViewObjectsGeneralPopUpPrefab>())
      engine::DestroyImmediate(popUp);
    if (auto* show = info->GetBehaviour<Actions::team::ShowInfo>()) engine::DestroyImmediate(show);
    info->GetOrAddBehaviour<Actions::warnings::DisplayWarningMessage>()->TextToDisplay = _text;
  } else {
    // Reuses a ShowInfo the template already carries, so one click does not open two pop-ups. A
    // missing title becomes an empty one, which ShowInfo takes as no renaming.
    auto* show = info->GetOrAddBehaviour<Actions::team::ShowInfo>();
    show->Title = _title.value_or("");
    show->Text = _text;
  }
}

void InfoButton::OnDestroy() {
  // The instance is a child of this object, so it would stay behind if only this behaviour were
  // removed.
  engine::Destroy(_btnPrefab.Get());
}

}  // namespace core

namespace Actions::team {

void ShowInfo::OnClickAction() {
  core::links::LogEvent("showPopUpInfo", Text, 1);
  auto* info = GetObject().GetOrAddBehaviour<core::ShowPopUpInfo>();
  if (!Title.empty()) info->RenamePopUpTitle(Title);
  info->Open(Text);
}

}  // namespace Actions::team

ENGINE_REGISTER_BEHAVIOUR(core::ObjViewInfoButton, "core.ObjViewInfoButton")
ENGINE_REGISTER_BEHAVIOUR(core::SortButton, "core.SortButton")
ENGINE_REGISTER_BEHAVIOUR(core::InfoButton, "core.InfoButton")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::ShowInfo, "Actions.team.ShowInfo")
