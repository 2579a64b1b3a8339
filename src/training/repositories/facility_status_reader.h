#pragma once

#include <string_view>

#include "engine/json/json.h"
#include "training/repositories/user_facilities_repository.h"

namespace repositories::facilities {

// One facility of a status tree (App::UserLevels or an upgrade answer's "result").
objects::ObjFacilityStatus ReadFacilityStatus(const engine::json::Node& levels,
                                              std::string_view facilityName);

}  // namespace repositories::facilities
