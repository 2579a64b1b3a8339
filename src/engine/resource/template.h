#pragma once

namespace engine {
namespace detail {
void ClearTemplateCache();
}
}  // namespace engine
