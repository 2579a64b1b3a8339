#include "ui_kit/ui_links.h"

#include <cctype>
#include <vector>

#include "engine/platform/analytics.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/components.h"
#include "ui_kit/canvas_helper.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/view_base.h"

namespace core::links {
namespace {

struct State {
  engine::Handle<ViewBase> view;
  engine::Handle<engine::Object> header;
  engine::Handle<engine::Object> footer;
  engine::Handle<engine::Object> canvas;
  engine::Handle<LoadingOverlayPrefab> loading;
  engine::Handle<Pooling> pool;
  std::vector<engine::TemplateRef> screens;
};

State& S() {
  static State s;
  static const bool hooked = [] {
    engine::AddResetHook([] { Reset(); });
    return true;
  }();
  (void)hooked;
  return s;
}

std::string Upper(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void Event(std::string_view name, std::string_view label, double value) {
  engine::platform::AnalyticsService::AppAnalytics().LogEvent(
      name, {{"label", std::string(label)}, {"value", value}});
}

}  // namespace

ViewBase* CurrentView() { return S().view.Get(); }
void SetCurrentView(ViewBase* view) { S().view = view; }
void SetHeaderFooter(engine::Object* header, engine::Object* footer) {
  S().header = header;
  S().footer = footer;
}
engine::Object* CurrentHeader() { return S().header.Get(); }
engine::Object* CurrentFooter() { return S().footer.Get(); }

engine::Object* ScreenCanvas() {
  if (engine::Object* c = S().canvas.Get()) return c;
  engine::Canvas* main = engine::Canvas::Main();
  return main ? &main->GetObject() : nullptr;
}
void SetScreenCanvas(engine::Object* canvas) { S().canvas = canvas; }

LoadingOverlayPrefab* RegisteredLoading() { return S().loading.Get(); }
void SetRegisteredLoading(LoadingOverlayPrefab* overlay) { S().loading = overlay; }

Pooling* ViewPool() {
  if (Pooling* p = S().pool.Get()) return p;
  engine::Object* holder = engine::Object::Create("SystemReferences");
  holder->KeepAcrossScenes();
  S().pool = holder->AddBehaviour<Pooling>();
  return S().pool.Get();
}

engine::TemplateRef RegistryTemplate(std::string_view name) { return engine::Templates::Find(name); }
std::vector<engine::TemplateRef>& ScreenTemplates() { return S().screens; }

std::string Translate(std::string_view key, bool firstUpper) {
  std::string text(key);
  return firstUpper ? Upper(std::move(text)) : text;
}

void TranslateLabels(engine::Object&) {}

void LogEvent(std::string_view action, std::string_view label, float value) {
  Event(action, label, value);
}
void LogScene(std::string_view scene) {
  engine::platform::AnalyticsService::AppAnalytics().SetCurrentScreen(scene, scene);
}
void LogServerException(std::string_view message, int code, std::string_view url) {
  engine::platform::AnalyticsService::AppAnalytics().LogEvent(
      "ServerException",
      {{"message", std::string(message)}, {"code", static_cast<std::int64_t>(code)}, {"url", std::string(url)}});
}

void RegisterKitTemplates() {
  static constexpr std::string_view kNames[] = {"GeneralPopUp", "GeneralTextContent", "PurchaseAlarmContent",
                                                "AreYouSureCloseApp", "TutorialWarning", "Loading",
                                                "LoadingActions"};
  for (std::string_view name : kNames) {
    if (engine::TemplateRef t = engine::Templates::Load("ui_kit/" + std::string(name)))
      engine::Templates::Register(std::string(name), t);
  }
}

void Reset() {
  State& s = S();
  s.view.Reset();
  s.header.Reset();
  s.footer.Reset();
  s.canvas.Reset();
  s.loading.Reset();
  s.pool.Reset();
  s.screens.clear();
  SceneHelper::Reset();
  ViewBase::ResetState();
  GoBack::Reset();
  CanvasHelper::ResetState();
  ShowPopUp::DontDestroyIfExists = false;
  LoadingOverlayPrefab::Reset();
}

}  // namespace core::links
