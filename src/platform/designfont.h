#pragma once
// The windows were drawn for small bitmap fonts of a given height. On this
// system they use the desktop's sans (or monospace) font at a pixel size that
// keeps the same look. A positive height is the height of the whole character
// cell, a negative one the height of the characters alone.

#include <QFont>

QFont SansFont(int height, bool bold = false);
QFont MonoFont(int height);

// The same font in DejaVu Sans, the family pages are set in (the report, the
// charts on it), at the same size and weight.
QFont PageFont(QFont font);
