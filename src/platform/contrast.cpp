#include "platform/contrast.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    const auto mix = [t](double x, double y) {
        return static_cast<int>(std::lround((1 - t) * x + t * y));
    };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// The least step towards `end` at which `wanted` reaches `minimum`, or
// nothing when even `end` does not.
bool Towards(const QColor& wanted, const QColor& end, const QColor& ground, double minimum,
             QColor& found) {
    if (ContrastRatio(end, ground) < minimum) return false;
    double low = 0, high = 1;
    for (int i = 0; i < 20; ++i) {
        const double middle = (low + high) / 2;
        if (ContrastRatio(Mix(wanted, end, middle), ground) >= minimum)
            high = middle;
        else
            low = middle;
    }
    found = Mix(wanted, end, high);
    // Rounding to whole channels may land just short of the bound.
    for (double t = high; ContrastRatio(found, ground) < minimum && t < 1;) {
        t = std::min(1.0, t + 1.0 / 256);
        found = Mix(wanted, end, t);
    }
    return ContrastRatio(found, ground) >= minimum;
}

const QColor kProblemRed(0xb0, 0x00, 0x20);

}  // namespace

double RelativeLuminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& wanted, const QColor& ground, double minimum) {
    const QColor opaque = wanted.toRgb();
    if (ContrastRatio(opaque, ground) >= minimum) return opaque;
    // On a light ground the colour darkens, on a dark one it lightens; where
    // both would do, the smaller change wins.
    QColor darker, lighter;
    const bool byDark = Towards(opaque, Qt::black, ground, minimum, darker);
    const bool byLight = Towards(opaque, Qt::white, ground, minimum, lighter);
    if (byDark && byLight) {
        const auto distance = [&](const QColor& c) {
            return std::abs(RelativeLuminance(c) - RelativeLuminance(opaque));
        };
        return distance(darker) <= distance(lighter) ? darker : lighter;
    }
    if (byDark) return darker;
    if (byLight) return lighter;
    // Nothing reaches the bound (a mid-grey ground and 21:1 asked): the
    // farther of black and white.
    return ContrastRatio(Qt::black, ground) >= ContrastRatio(Qt::white, ground) ? QColor(Qt::black)
                                                                                : QColor(Qt::white);
}

QColor FrameColour(const QColor& wanted, const QColor& inside, const QColor& outside) {
    const auto least = [&](const QColor& c) {
        return std::min(ContrastRatio(c, inside), ContrastRatio(c, outside));
    };
    const QColor both = Readable(Readable(wanted, inside, kLineContrast), outside, kLineContrast);
    if (least(both) >= kLineContrast) return both;
    // The other way round may reach both where this order did not.
    const QColor other = Readable(Readable(wanted, outside, kLineContrast), inside, kLineContrast);
    if (least(other) >= kLineContrast) return other;
    return least(Qt::black) >= least(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor ProblemTextColour(const QPalette& palette) {
    return Readable(kProblemRed, palette.color(QPalette::Window), kTextContrast);
}

QColor ProblemFieldTextColour(const QPalette& palette) {
    return Readable(kProblemRed, palette.color(QPalette::Base), kTextContrast);
}

QColor ProblemFrameColour(const QPalette& palette) {
    const QColor onBase = Readable(kProblemRed, palette.color(QPalette::Base), kLineContrast);
    // A field and its window differ little on any usual palette; the frame
    // must stand out from both.
    return Readable(onBase, palette.color(QPalette::Window), kLineContrast);
}

QColor SecondaryTextColour(const QPalette& palette) {
    const QColor text = palette.color(QPalette::WindowText);
    const QColor ground = palette.color(QPalette::Window);
    return Readable(Mix(text, ground, 0.35), ground, kTextContrast);
}
