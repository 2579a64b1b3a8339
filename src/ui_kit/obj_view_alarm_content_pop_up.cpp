/*
 * Registers the holder class by its full name with the engine.
 */
#include "ui_kit/obj_view_alarm_content_pop_up.h"

#include "engine/behaviour/registry.h"

ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewAlarmContentPopUp,
                          "Views.challenges.ObjViewAlarmContentPopUp")
