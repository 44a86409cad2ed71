#include "platform/designfont.h"

#include <QStringList>
#include <cmath>

namespace {

int PixelSize(int height) {
    // A cell of height h holds characters of roughly 0.85 h.
    return height < 0 ? -height : std::max(1, static_cast<int>(std::lround(height * 0.85)));
}

}  // namespace

QFont SansFont(int height, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(PixelSize(height));
    f.setBold(bold);
    return f;
}

QFont MonoFont(int height) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(PixelSize(height));
    return f;
}

QFont PageFont(QFont font) {
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    return font;
}
