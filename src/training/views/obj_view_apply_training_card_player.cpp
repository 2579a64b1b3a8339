/*
 * Registers the row's view class with the engine under its dotted name.
 */
#include "training/views/obj_view_apply_training_card_player.h"

#include "engine/behaviour/registry.h"

ENGINE_REGISTER_BEHAVIOUR(Views::applyTrainings::ObjViewApplyTrainingCardPlayer,
                          "Views.applyTrainings.ObjViewApplyTrainingCardPlayer")
