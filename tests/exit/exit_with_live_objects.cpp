// A process may end with scene objects still alive (no reset, no scene change). Tearing the
// world down at exit must not read handle tables that were already destroyed.
#include "engine/behaviour/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace {
class Probe : public engine::Behaviour {};
}  // namespace

int main() {
  engine::World::Get();  // the world first, its handle tables only afterwards
  engine::Object* root = engine::Object::Create("root");
  engine::Object::Create("child", root)->AddBehaviour<Probe>();
  return 0;
}
