#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/behaviour.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

// Where the UI kit meets the rest of the frame: the system object (current screen, canvas, open
// overlay, view pool, template registry), texts and analytics. Everything in the kit reads them
// through here, so the kit has one place to follow when those move.
namespace core {

class ViewBase;
class LoadingOverlayPrefab;
class Pooling;

namespace links {

// The current screen (SystemReferences::ViewBase).
ViewBase* CurrentView();
void SetCurrentView(ViewBase* view);
// The header and footer of the current screen.
void SetHeaderFooter(engine::Behaviour* header, engine::Behaviour* footer);
engine::Behaviour* CurrentHeader();
engine::Behaviour* CurrentFooter();

// The drawing canvas that screens are built under (SystemReferences::Canvas); when none was
// set, the first active root canvas.
engine::Object* ScreenCanvas();
void SetScreenCanvas(engine::Object* canvas);

// The open loading overlay (SystemReferences::Loading).
LoadingOverlayPrefab* RegisteredLoading();
void SetRegisteredLoading(LoadingOverlayPrefab* overlay);

// The system object, created first when there is none.
void EnsureSystemReferences();

// The view pool (SystemReferences::Pooling).
Pooling* ViewPool();

// A named template of the registry ("GeneralPopUp", "Loading", ...), or none.
engine::TemplateRef RegistryTemplate(std::string_view name);
// The registry's press-animation controller (ButtonPresserAnimation); empty when none.
std::string ButtonPresserAnimation();
// The registry's list of screen templates (ScenesPrefab); grows at run time.
std::vector<engine::TemplateRef>& ScreenTemplates();

// Text of a language key in the user's language; a missing key gives the key.
std::string Translate(std::string_view key, bool firstUpper = true);
// Translates the tagged labels under an object.
void TranslateLabels(engine::Object& root);

// Analytics records.
void LogEvent(std::string_view action, std::string_view label, float value);
void LogScene(std::string_view scene);
void LogServerException(std::string_view message, int code, std::string_view url);

// Forgets everything (engine resets).
void Reset();

}  // namespace links
}  // namespace core
