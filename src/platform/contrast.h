#pragma once
// Colours the windows choose themselves (a problem in red, a secondary value
// in grey) made readable on whatever palette the desktop gives: light, dark
// or high contrast. The measure is the contrast ratio of the web's
// accessibility guidelines: 4.5:1 for text, 3:1 for frames and lines.

#include <QColor>

class QPalette;

constexpr double kTextContrast = 4.5;
constexpr double kLineContrast = 3.0;

// The relative luminance of a colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& c);
// (L1 + 0.05) / (L2 + 0.05) of the lighter over the darker, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// `wanted` itself where it stands out from `ground` by `minimum`; otherwise
// the least darker or lighter shade of it that does.
QColor Readable(const QColor& wanted, const QColor& ground, double minimum);

// A frame of `wanted`'s hue (a field's, a check box's, the focus's) that
// stands out by 3:1 both from what it encloses and from what lies around it:
// `wanted` itself where it does, otherwise the least shade of it that does.
// Where no shade does both (a light field on a dark window), the one of
// black and white that comes nearest.
QColor FrameColour(const QColor& wanted, const QColor& inside, const QColor& outside);

// The red of a problem as text on the window (a message under a field).
QColor ProblemTextColour(const QPalette& palette);
// The same red as text in a field (the calculator's value field).
QColor ProblemFieldTextColour(const QPalette& palette);
// The red frame of a field marked as a problem, against both the field and
// the window around it.
QColor ProblemFrameColour(const QPalette& palette);
// Text that is secondary to what stands beside it (the value of an answer):
// between the window's text and its ground, yet readable.
QColor SecondaryTextColour(const QPalette& palette);
