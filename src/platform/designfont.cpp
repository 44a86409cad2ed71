#include "platform/designfont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

// A cell of height h holds characters of roughly 0.85 h.
double PixelSize(int height) {
    return height < 0 ? -height : std::max(1.0, std::round(height * 0.85));
}
// The drawing's pixels are those of a 96 dpi screen, and its sizes those of
// the desktop's usual 9-point font: an application font of that size gives
// the drawn look, a larger one larger windows in proportion.
constexpr double kPointsPerPixel = 72.0 / 96.0;
constexpr double kUsualPoints = 9;

// The pixels of a 9-point font at 96 dpi: the size of the common text.
constexpr double kCommonPixels = kUsualPoints / kPointsPerPixel;

// `f` at `scale` times the usual font's size, made as much larger as the
// application font is larger than the usual one.
QFont Scaled(QFont f, double designPixels) {
    const QFont base = QApplication::font();
    const double growth =
        base.pixelSize() > 0 ? base.pixelSize() / kCommonPixels : base.pointSizeF() / kUsualPoints;
    const double pixels = designPixels * std::max(growth, 0.1);
    if (base.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    else
        f.setPointSizeF(std::max(1.0, pixels * kPointsPerPixel));
    return f;
}

}  // namespace

double DesignScale(int height) {
    const QFont base = QApplication::font();
    const double growth =
        base.pixelSize() > 0 ? base.pixelSize() / kCommonPixels : base.pointSizeF() / kUsualPoints;
    return PixelSize(height) * growth / PixelSize(13);
}

QFont SansFont(int height, bool bold) {
    QFont f = Scaled(QApplication::font(), PixelSize(height));
    f.setBold(bold);
    return f;
}

QFont MonoFont(int height) {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::Monospace);
    return Scaled(fixed, PixelSize(height));
}

void HoldButtonCaptions(QWidget* root) {
    for (QPushButton* b : root->findChildren<QPushButton*>()) {
        if (b->text().isEmpty()) continue;
        QStyle* style = b->style();
        const int need = b->fontMetrics().horizontalAdvance(b->text()) +
                         2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        if (b->minimumWidth() < need) b->setMinimumWidth(need);
    }
}

QFont PageFont(QFont font) {
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}
