/*
 * Shows a text in a general pop-up, using a ShowPopUp it adds to its own object when created. A
 * key is translated and then follows the same path as ready text: a content clone gets the text
 * and is handed to the pop-up.
 */
#include "ui_kit/pop_ups_info.h"

#include <string>
#include <utility>

#include "app_core/configs/prefabs.h"
#include "app_core/dont_destroy_for_request.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/ui_links.h"

namespace core {
void ShowPopUpInfo::OnCreate() {
  // Creating this behaviour can therefore already replace an open pop-up, before any Open.
  _showPopUp = GetObject().AddBehaviour<core::ShowPopUp>();
  // Only a root outlives a scene load; on a screen's element the pop-up goes with its screen.
  if (GetObject().Parent() == nullptr)
    GetOrAddBehaviour<repositories::ServerConexion::request::DontDestroyForRequest>();
}

void ShowPopUpInfo::RenamePopUpTitle(std::string key) {
  if (auto* popUp = _showPopUp.Get()) popUp->RenamePopUpTitle(std::move(key));
}

void ShowPopUpInfo::Open(std::string_view key, std::function<void()> callback) {
  OpenText(links::Translate(key, true), std::move(callback));
}

void ShowPopUpInfo::OpenText(std::string_view text, std::function<void()> callback) {
  core::ShowPopUp* popUp = _showPopUp.Get();
  engine::TemplateRef source = links::RegistryTemplate("GeneralTextContent");
  if (popUp == nullptr || !source) {
    engine::LogError("pop-up: no text content template");
    return;
  }
  engine::Handle<ShowPopUpInfo> self(this);
  // The pop-up's end also ends this behaviour; the handle covers the case where it has gone first.
  popUp->OnDestroyAction([self] {
    if (ShowPopUpInfo* info = self.Get()) engine::Destroy(info);
  });
  engine::Object* content = engine::Templates::Instantiate(source, nullptr);
  // Prefers the MessageText child, then falls back on the first label in the content.
  if (engine::Label* label = LabelOf(
          content
              ? content->FindDeepChild(configs::Prefabs::GameOrderForMatchInfoConent::MessageText)
              : nullptr)) {
    label->SetText(std::string(text));
  } else if (engine::Label* any = LabelOf(content)) {
    any->SetText(std::string(text));
  }
  popUp->Open(content);
  // Runs right after the opening, not on closing. A null content makes Open throw, so this is not
  // reached.
  if (callback) callback();
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ShowPopUpInfo, "core.ShowPopUpInfo")
