#pragma once
// The spacing every window is laid out with, so that the windows look of a
// piece and no constructor carries numbers of its own for it.

// Between a window's or frame's edge and its controls.
constexpr int kFramePadding = 8;
// Between neighbouring controls of one group.
constexpr int kControlSpacing = 6;
// Between groups of controls (a question and its answers, a table and its chart).
constexpr int kGroupSpacing = 12;
