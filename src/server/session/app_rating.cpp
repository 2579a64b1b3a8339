/*
 * Asks the server whether to show the rating prompt and sends the player's rating. UserCanRate
 * hands its callbacks to the call itself, while each rating goes through a SaveRate of its own,
 * which its request keeps alive.
 */
#include "server/session/app_rating.h"

#include <memory>

#include "app_core/utilities/json_helper.h"
#include "server/configs/urls.h"
#include "server/session/session_call.h"

namespace repositories::session {

using core::utilities::JsonHelper;

void UserAppRatingRepository::UserCanRate(std::function<void(const ObjCanRate&)> ok, Action ko) {
  // Each call answers to its own callbacks; the fields show the latest call.
  _callbackOk = ok;
  // Copied, not moved: the parameters themselves are moved into the lambdas below.
  _callbackKo = ko;
  auto call = NewCall(configs::Urls::UserCanRate(), true);
  call->SetRequestOk([ok = std::move(ok)](const Node& answer) {
    // An answer without showPopUp means no prompt; ok still runs.
    ObjCanRate canRate;
    canRate.ShowPopUp =
        JsonHelper::GetBool(JsonHelper::GetData(answer, "result"), "showPopUp", false);
    if (ok) ok(canRate);
  });
  call->SetRequestKo([ko = std::move(ko)](const Node&, const ObjError&) {
    if (ko) ko();
  });
  call->GetFromServer(false);
}

void UserAppRatingRepository::UserRateApp(const ObjSaveRate& body, Action ok) {
  std::make_shared<SaveRate>()->UserRateApp(body, std::move(ok));
}

void SaveRate::UserRateApp(const ObjSaveRate& body, Action ok) {
  _callbackOk = std::move(ok);
  auto call = NewCall(configs::Urls::UserRateApp(), true);
  call->SetForm(body.GetWwwForm());
  // UserAppRatingRepository drops its pointer at once, so this capture is what keeps _callbackOk
  // alive until the answer.
  call->SetRequestOk([keep = shared_from_this()](const Node&) {
    if (keep->_callbackOk) keep->_callbackOk();
  });
  call->PostToServerGetJson(false);
}

}  // namespace repositories::session
