#pragma once
// The windows were drawn for small bitmap fonts of a given height, the
// common text in a cell of 13 pixels, and look so with the desktop's usual
// 9-point font. They follow the application font's family and size: a larger
// system font makes every text, and so every window, larger in proportion.
// A positive height is the height of the whole character cell, a negative
// one the height of the characters alone.

#include <QFont>

QFont SansFont(int height, bool bold = false);
// The desktop's fixed-width font, in the same proportion.
QFont MonoFont(int height);

// The same font in DejaVu Sans, the family pages are set in (the report, the
// charts on it), at the same size and weight.
QFont PageFont(QFont font);
class QWidget;

// Every push button under `root` at least as wide as its caption with the
// style's margins, whatever its drawn width: at a large font the drawn
// widths no longer hold the captions.
void HoldButtonCaptions(QWidget* root);

// How many times larger than the common text of the drawing (a cell of 13)
// a text of `height` is drawn with the application font now set.
double DesignScale(int height);
