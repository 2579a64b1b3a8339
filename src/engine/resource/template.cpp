#include "engine/resource/template.h"

namespace engine::detail {
void ClearTemplateCache() {}
}  // namespace engine::detail
