#pragma once

// What the files of the UI's per-frame work share; not for game code.
namespace engine::detail {

// The draw list again from the tree as it is, without a layout pass.
void RebuildDrawList();

void ResetDrawList();
void ResetInput();
void ResetTriggers();
void ResetVisibility();

}  // namespace engine::detail
