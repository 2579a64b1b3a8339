#pragma once

// Lets object templates carry UI data: a "rect" entry per object (anchors, pivot, position,
// size, offsets, or "stretch": true), colours as "#RRGGBB[AA]" or [r, g, b(, a)], paddings as
// [left, right, top, bottom], and the UI's enums by name ("MiddleCenter", "PreferredSize").
namespace engine {

void InstallUiTemplateReaders();

}  // namespace engine
