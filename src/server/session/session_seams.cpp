/*
 * Connects the session flows to the scene system and the error policy. LoadScene registers a scene
 * the first time its name is used and then loads it. The two checks share Tolerated and differ
 * only in the codes they let pass.
 */
#include "server/session/session_seams.h"

#include <stdexcept>
#include <string>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/system_references/system_references.h"
#include "engine/resource/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/components.h"
#include "server/loaders/server_error_policy.h"
#include "server/session/session.h"

namespace repositories::session {

void LoadScene(std::string_view sceneName) {
  const std::string name(sceneName);
  if (!engine::Scenes::IsRegistered(name)) {
    // The lambda keeps its own copy of the name and looks up the canvas each time it runs, not at
    // registration. Without a canvas the template gets no parent.
    engine::Scenes::Register(name, [name] {
      engine::Object* parent = nullptr;
      if (auto* refs = core::App::SystemReferences.Get(); refs != nullptr && refs->Canvas) {
        parent = &refs->Canvas->GetObject();
      }
      engine::Templates::Instantiate(std::string_view("scenesPrefab/" + name), parent);
    });
  }
  engine::Scenes::Load(name);
}
void CompleteLoadingStep() {}
void CleanUpViewPool() {}

namespace {
// For 110001 CheckLogin answers true in silence, while CheckSignUp reports the error, hands it to
// the policy and answers false.
bool Tolerated(const ObjError& error, std::initializer_list<int> codes) {
  for (int c : codes) {
    if (error.Code == c) return true;
  }
  core::analytics::AnalyticsManager::ReportServerException(error.Message, error.Code, error.Url);
  ServerConexion::ServerErrorPolicy::Current().HandlerFailure(error, std::runtime_error(std::to_string(error.Code)));
  return false;
}
}  // namespace

bool CheckLogin(const ObjError& error) { return Tolerated(error, {401, 110001}); }
bool CheckSignUp(const ObjError& error) { return Tolerated(error, {401}); }

}  // namespace repositories::session
