/*
 * Fills the two App slots that Language reads. Language's reload calls both loaders and its base
 * tests the slots again right after, so they must be filled by the time the calls return.
 */
#include "app_core/language/language_loaders.h"

#include "app_core/app.h"
#include "app_core/language/hardcoded_strings.h"
#include "engine/platform/device.h"

namespace repositories::ServerConexion {

void ServerDataUserLanguage::SetUserLanguage() {
  core::App::SetSlot("UserLanguage", engine::json::NewText(engine::platform::UserLanguageCode(
                                         engine::platform::Device::Current().SystemLanguage())));
}

void ServerDataLanguages::GetFromServer(bool) {
  GetFromServerSync();
}
void ServerDataLanguages::GetFromServerSync() {
  core::App::Languages = core::hardcoded::LanguageStrings().Get();
}

}  // namespace repositories::ServerConexion
