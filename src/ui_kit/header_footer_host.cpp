/*
 * Builds a screen's two bars from registry templates while the host is being created and stores
 * the header and footer behaviours found on them in the screen's ViewBase. A missing template is
 * logged and leaves the screen without that bar, while the other one is still built. The footer is
 * also told which of its buttons stands for this screen.
 */
#include "ui_kit/header_footer_host.h"

#include "app_core/configs/prefabs.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/widgets.h"
#include "ui_kit/footer.h"
#include "ui_kit/header.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace core {
namespace {

engine::Object* Build(std::string_view name, engine::Object* parent) {
  engine::TemplateRef source = links::RegistryTemplate(name);
  if (!source) {
    engine::LogError("screen: no " + std::string(name) + " template in the registry");
    return nullptr;
  }
  engine::Object* bar = engine::Templates::Instantiate(source, parent);
  if (bar == nullptr) return nullptr;
  bar->SetName(std::string(name));
  StretchOverParent(*bar);
  return bar;
}

}  // namespace

void HeaderFooterHost::OnCreate() {
  auto* screen = GetBehaviour<ViewBase>();
  if (screen == nullptr) {
    engine::LogError("screen: HeaderFooterHost on " + GetObject().Name() + " without a ViewBase");
    return;
  }
  if (engine::Object* parent = HeaderParent.Get()) {
    if (engine::Object* bar = Build(configs::Prefabs::Header::Name, parent))
      screen->Header = bar->GetBehaviour<Header>();
  }
  if (engine::Object* parent = FooterParent.Get()) {
    engine::Object* bar = Build(configs::Prefabs::Footer::Name, parent);
    auto* footer = bar != nullptr ? bar->GetBehaviour<Footer>() : nullptr;
    // Assigned even when the build failed, so Footer is then null; Header is written only when a
    // bar was built.
    screen->Footer = footer;
    if (footer != nullptr && !SelectedFooterButton.empty()) {
      engine::Object* button = bar->FindDeepChild(SelectedFooterButton);
      // A name that matches no child, or a child without a Button, reaches AddSelectedBar as null.
      footer->AddSelectedBar(button != nullptr ? button->GetBehaviour<engine::Button>() : nullptr);
    }
  }
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::HeaderFooterHost, "core.HeaderFooterHost")
