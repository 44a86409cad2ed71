#include "platform/icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace {

// Paints one picture on a 16 x 16 grid scaled to the requested rectangle.
class VectorIconEngine : public QIconEngine {
  public:
    explicit VectorIconEngine(ActionPicture p) : picture_(p) {}

    // The on/off state is ignored, and of the modes only Disabled changes the look. Draw leaves
    // its pen, brush and perhaps a mirrored transform behind, so the save and restore here are
    // what protects the caller's painter.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // From here on Draw works in grid units: in a 32-pixel square one unit is two pixels. A
        // rectangle that is not square stretches the picture.
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        const bool disabled = mode == QIcon::Disabled;
        Draw(painter, disabled);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // A `size` of 16 x 16 at scale 2 gives 32 x 32 device pixels. The ratio is set before the
        // painter opens, so the painter still counts 16 units across and `size` is the right
        // rectangle for paint.
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        // A new pixmap's content is undefined; without the fill the area around the picture would
        // show garbage.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    // QIcon calls this when a shared icon must get an engine of its own; the new engine belongs to
    // the caller.
    QIconEngine* clone() const override { return new VectorIconEngine(picture_); }

  private:
    void Draw(QPainter* p, bool disabled) const {
        // The outlines in the text colour of the palette on screen, so that
        // they stand out on a dark tool bar as on a light one.
        const QPalette palette = QGuiApplication::palette();
        const QColor ink =
            palette.color(disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
        // Disabled, the three accents become one light grey, while the paper, door and case fills
        // below keep their colours.
        const QColor green = disabled ? QColor(190, 190, 190) : QColor(30, 140, 60);
        const QColor blue = disabled ? QColor(190, 190, 190) : QColor(40, 90, 170);
        const QColor red = disabled ? QColor(190, 190, 190) : QColor(190, 40, 40);
        // The painter arrives with the caller's pen and brush, so a picture must set both before
        // its first filled shape.
        switch (picture_) {
            case ActionPicture::Choose: {
                // A sheet with lines: the list of variants.
                p->setPen(QPen(ink, 1));
                p->setBrush(QColor(255, 255, 250));
                // Edges on half units put a pen one unit wide over whole ones: centred on 2.5 it
                // covers 2 to 3, a sharp pixel column at 16 x 16.
                p->drawRect(QRectF(2.5, 1.5, 11, 13));
                p->setPen(QPen(blue, 1.2));
                for (double y : {4.5, 7.0, 9.5, 12.0})
                    p->drawLine(QPointF(4.5, y), QPointF(11.5, y));
                break;
            }
            case ActionPicture::Exit: {
                // A door with an arrow leaving it.
                p->setPen(QPen(ink, 1));
                p->setBrush(QColor(210, 180, 140));
                p->drawRect(QRectF(2.5, 1.5, 7, 13));
                p->setPen(QPen(red, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                // The shaft starts at 7, inside the door that ends at 9.5, so the arrow seems to
                // come out of it. The two strokes of the head meet it at (14, 8), where the round
                // caps close the tip.
                p->drawLine(QPointF(7, 8), QPointF(14, 8));
                p->drawLine(QPointF(11.5, 5.5), QPointF(14, 8));
                p->drawLine(QPointF(11.5, 10.5), QPointF(14, 8));
                break;
            }
            case ActionPicture::Previous:
            case ActionPicture::Next: {
                // The path points left with its tip at x = 2; Next uses the same points mirrored.
                QPainterPath arrow;
                arrow.moveTo(2, 8);
                arrow.lineTo(8, 2);
                arrow.lineTo(8, 5.5);
                arrow.lineTo(14, 5.5);
                arrow.lineTo(14, 10.5);
                arrow.lineTo(8, 10.5);
                arrow.lineTo(8, 14);
                arrow.closeSubpath();
                if (picture_ == ActionPicture::Next) {
                    // Painter transforms apply to a point in reverse order: x is negated first,
                    // then moved by 16, so the tip goes from 2 to 14. With the two calls swapped
                    // the arrow would land left of the grid.
                    p->translate(16, 0);
                    p->scale(-1, 1);
                }
                p->setPen(QPen(ink, 0.8));
                p->setBrush(green);
                p->drawPath(arrow);
                break;
            }
            case ActionPicture::Calculator: {
                p->setPen(QPen(ink, 1));
                p->setBrush(QColor(225, 225, 230));
                p->drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
                p->setBrush(QColor(200, 230, 200));
                p->drawRect(QRectF(4, 2, 8, 3));
                // The keys on the calculator's own light face, dark on any
                // palette (the outline takes the palette's ink).
                p->setPen(Qt::NoPen);
                p->setBrush(disabled ? QColor(160, 160, 160) : QColor(60, 60, 70));
                // Columns start at 4, 7 and 10 and the last ends at 12, flush with the display.
                // Rows start at 7, 9.7 and 12.4, the last ending at 14.1, within the case.
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c) p->drawRect(QRectF(4 + 3 * c, 7 + 2.7 * r, 2, 1.7));
                break;
            }
            case ActionPicture::Program: {
                // A die face next to a rising frequency curve.
                p->setPen(QPen(ink, 0.8));
                p->setBrush(QColor(255, 255, 255));
                p->drawRoundedRect(QRectF(0.5, 0.5, 9, 9), 1.5, 1.5);
                p->setPen(Qt::NoPen);
                p->setBrush(red);
                for (QPointF c : {QPointF(3, 3), QPointF(5, 5), QPointF(7, 7)})
                    p->drawEllipse(c, 1, 1);
                p->setPen(QPen(green, 1.4, Qt::SolidLine, Qt::RoundCap));
                QPainterPath curve;
                curve.moveTo(5, 15);
                curve.cubicTo(8, 8, 11, 13, 15.5, 11);
                // drawPath also fills an open path, so the red left from the pips would colour the
                // area under the curve. As y grows downwards, the curve rises from 15 to 11.
                p->setBrush(Qt::NoBrush);
                p->drawPath(curve);
                break;
            }
            case ActionPicture::Report: {
                // A page with a folded corner and a red band: a PDF document.
                QPainterPath page;
                page.moveTo(3.5, 0.5);
                page.lineTo(10, 0.5);
                page.lineTo(13.5, 4);
                page.lineTo(13.5, 15.5);
                page.lineTo(3.5, 15.5);
                page.closeSubpath();
                p->setPen(QPen(ink, 1));
                p->setBrush(QColor(255, 255, 250));
                p->drawPath(page);
                // The outline cuts the corner from (10, 0.5) to (13.5, 4); these two lines add the
                // inner edges of the fold.
                p->drawLine(QPointF(10, 0.5), QPointF(10, 4));
                p->drawLine(QPointF(10, 4), QPointF(13.5, 4));
                p->setPen(QPen(blue, 1));
                for (double y : {6.5, 8.5}) p->drawLine(QPointF(5.5, y), QPointF(11.5, y));
                p->setPen(Qt::NoPen);
                p->setBrush(red);
                p->drawRect(QRectF(5, 11, 7, 3));
                break;
            }
            case ActionPicture::Print: {
                // A printer with a sheet coming out of it.
                p->setPen(QPen(ink, 1));
                p->setBrush(QColor(255, 255, 250));
                // The order makes the depth: the body covers the lower end of this sheet, and the
                // second sheet is painted over the body, so paper seems to pass through.
                p->drawRect(QRectF(4.5, 1.5, 7, 5));
                p->setBrush(QColor(200, 200, 205));
                p->drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1);
                p->setBrush(QColor(255, 255, 250));
                p->drawRect(QRectF(4.5, 9.5, 7, 5));
                p->setPen(QPen(blue, 1));
                p->drawLine(QPointF(6, 12), QPointF(10, 12));
                p->setPen(Qt::NoPen);
                p->setBrush(green);
                p->drawEllipse(QPointF(12.5, 7.5), 0.8, 0.8);
                break;
            }
        }
    }

    ActionPicture picture_;
};

}  // namespace

// Names from the freedesktop icon naming scheme. An empty result tells MakeIcon to draw the
// picture without asking the theme.
QString ThemeIconName(ActionPicture picture) {
    switch (picture) {
        case ActionPicture::Choose:
            return QStringLiteral("document-new");
        case ActionPicture::Exit:
            return QStringLiteral("application-exit");
        case ActionPicture::Previous:
            return QStringLiteral("go-previous");
        case ActionPicture::Next:
            return QStringLiteral("go-next");
        case ActionPicture::Calculator:
            return QStringLiteral("accessories-calculator");
        case ActionPicture::Report:
            return QStringLiteral("document-save");
        case ActionPicture::Print:
            return QStringLiteral("document-print");
        case ActionPicture::Program:
            break;
    }
    // The program's own picture is in no theme.
    return {};
}

QIcon DrawnIcon(ActionPicture picture) {
    // The QIcon takes ownership of the engine and deletes it with its last copy.
    return QIcon(new VectorIconEngine(picture));
}

QIcon MakeIcon(ActionPicture picture) {
    const QString name = ThemeIconName(picture);
    // The theme is asked first because fromTheme gives an empty icon for a name it lacks, which
    // would leave a button blank.
    if (!name.isEmpty() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return DrawnIcon(picture);
}

namespace {

// Fixed colours: a desktop icon is seen on any panel, light or dark, so it
// brings its own light card and dark outline.
const QColor kCard(250, 250, 246);
const QColor kOutline(60, 64, 72);
const QColor kPip(190, 40, 40);
const QColor kCurve(30, 130, 60);
const QColor kLevel(40, 90, 170);

// The die and the frequency curve settling on its probability, in the
// square `area` (in pixels of an image `size` wide).
void DrawDieAndCurve(QPainter& p, const QRectF& area, int size) {
    const bool small = size <= 24;
    const double u = area.width() / 16.0;
    const auto at = [&](double x, double y) {
        QPointF pt(area.left() + x * u, area.top() + y * u);
        // Whole pixels for the small sizes: strokes land on the grid.
        if (small) pt = QPointF(std::round(pt.x()), std::round(pt.y()));
        return pt;
    };
    // The die: a square with three pips on its diagonal, each pip whole
    // pixels apart at the small sizes.
    const double line = small ? 1.0 : std::max(1.0, u * 0.6);
    QRectF die(at(1, 1), at(8.5, 8.5));
    if (small) die.adjust(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kOutline, line));
    p.setBrush(Qt::white);
    p.drawRoundedRect(die, small ? 1 : 1.2 * u, small ? 1 : 1.2 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(kPip);
    if (small) {
        const int pip = size < 22 ? 1 : 2;
        const int pad = size < 22 ? 1 : 2;
        const QRect inner = die.toAlignedRect().adjusted(pad, pad, -pad, -pad);
        for (int k = 0; k < 3; ++k) {
            const int x = inner.left() + k * (inner.width() - pip) / 2;
            const int y = inner.top() + k * (inner.height() - pip) / 2;
            p.drawRect(QRect(x, y, pip, pip));
        }
    } else {
        for (const QPointF c : {at(3, 3), at(4.75, 4.75), at(6.5, 6.5)})
            p.drawEllipse(c, 0.85 * u, 0.85 * u);
    }
    // The probability's level, dashed, from 32 pixels on: below that a dash
    // is a grey smear.
    if (!small) {
        p.setPen(QPen(kLevel, std::max(1.0, u * 0.5), Qt::DashLine, Qt::FlatCap));
        p.drawLine(at(2, 12), at(15.5, 12));
    }
    // The curve: wild at first, then close to the level.
    QPainterPath curve;
    if (small) {
        curve.moveTo(at(2.5, 15));
        curve.lineTo(at(5.5, 10));
        curve.lineTo(at(8.5, 14));
        curve.lineTo(at(11.5, 11));
        curve.lineTo(at(15, 12));
    } else {
        curve.moveTo(at(2.5, 15));
        curve.cubicTo(at(5, 7.5), at(8, 15.5), at(10.5, 11.5));
        curve.cubicTo(at(12, 9.8), at(13.5, 12.3), at(15.5, 12));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kCurve, small ? (size < 22 ? 1.0 : 2.0) : 1.3 * u, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(curve);
}

}  // namespace

QImage DrawDesktopIcon(DesktopPicture picture, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, size > 24);
    const bool small = size <= 24;
    const double margin = small ? 0 : std::round(size / 32.0);
    if (picture == DesktopPicture::Program) {
        // A light card under the picture, so that it reads on a dark panel.
        const QRectF card(margin + 0.5, margin + 0.5, size - 2 * margin - 1, size - 2 * margin - 1);
        p.setPen(QPen(kOutline, small ? 1.0 : std::max(1.0, size / 48.0)));
        p.setBrush(kCard);
        const double r = small ? 2 : size / 8.0;
        p.drawRoundedRect(card, r, r);
        const double inset = small ? 1 : size / 12.0;
        DrawDieAndCurve(p, card.adjusted(inset, inset, -inset, -inset), size);
    } else {
        // A page with its corner folded, the picture on it.
        const double w = small ? size - 4 : size * 0.78, left = std::round((size - w) / 2);
        const double fold = std::round(size / 4.0);
        QPainterPath page;
        page.moveTo(left + 0.5, 0.5);
        page.lineTo(left + w - fold + 0.5, 0.5);
        page.lineTo(left + w - 0.5, fold - 0.5);
        page.lineTo(left + w - 0.5, size - 0.5);
        page.lineTo(left + 0.5, size - 0.5);
        page.closeSubpath();
        p.setPen(QPen(kOutline, small ? 1.0 : std::max(1.0, size / 48.0)));
        p.setBrush(kCard);
        p.drawPath(page);
        p.drawLine(QPointF(left + w - fold + 0.5, 0.5), QPointF(left + w - fold + 0.5, fold - 0.5));
        p.drawLine(QPointF(left + w - fold + 0.5, fold - 0.5), QPointF(left + w - 0.5, fold - 0.5));
        const double side = small ? w - 2 : w * 0.82;
        DrawDieAndCurve(
            p, QRectF(left + (w - side) / 2, size - side - (small ? 1 : size / 16.0), side, side),
            size);
    }
    p.end();
    return image;
}
