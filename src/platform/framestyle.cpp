#include "platform/framestyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include "platform/contrast.h"

namespace {

// The underlying style's own colours, as the start from which the frames
// are made readable: the least change to the look the desktop has.
QColor OwnOutline(const QPalette& p) {
    return p.color(QPalette::Window).darker(140);
}
QColor OwnFocus(const QPalette& p) {
    return p.color(QPalette::Highlight).darker(125);
}

// Antialiased and moved by half a pixel, as the underlying style draws, so
// that a 1-pixel line lies on whole pixels and covers the faint one.
class Pen {
  public:
    Pen(QPainter* painter, const QColor& colour) : painter_(painter) {
        painter_->save();
        painter_->setRenderHint(QPainter::Antialiasing, true);
        painter_->translate(0.5, 0.5);
        painter_->setPen(QPen(colour, 1));
        painter_->setBrush(Qt::NoBrush);
    }
    ~Pen() { painter_->restore(); }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

  private:
    QPainter* painter_;
};

bool KeyboardFocus(const QStyleOption* option) {
    return (option->state & QStyle::State_HasFocus) &&
           (option->state & QStyle::State_KeyboardFocusChange);
}

}  // namespace

TReadableFrameStyle::TReadableFrameStyle(QStyle* base)
    : QProxyStyle(base),
      knownShapes_(baseStyle()->name().compare("fusion", Qt::CaseInsensitive) == 0) {}

void TReadableFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                        QPainter* painter, const QWidget* widget) const {
    if (!knownShapes_) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette& p = option->palette;
    const QColor base = p.color(QPalette::Base);
    const QColor window = p.color(QPalette::Window);
    switch (element) {
        case PE_FrameLineEdit: {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            // A field with the focus is framed in the selection's colour.
            const bool focused = option->state & State_HasFocus;
            const Pen pen(painter,
                          FrameColour(focused ? OwnFocus(p) : OwnOutline(p), base, window));
            painter->drawRoundedRect(QRectF(option->rect.adjusted(0, 0, -1, -1)), 2, 2);
            return;
        }
        case PE_IndicatorCheckBox: {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            const Pen pen(painter, FrameColour(KeyboardFocus(option) ? OwnFocus(p) : OwnOutline(p),
                                               base, window));
            painter->drawRect(QRectF(option->rect.adjusted(0, 0, -1, -1)));
            return;
        }
        case PE_IndicatorRadioButton: {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            const QRect r = option->rect;
            const QPointF centre = QPointF(r.center()) + QPointF(1, 1);
            const qreal radius = (r.width() + (r.width() + 1) % 2) / 2.0 - 1;
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QPen(
                FrameColour(KeyboardFocus(option) ? OwnFocus(p) : window.darker(150), base, window),
                1));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(centre, radius, radius);
            painter->restore();
            return;
        }
        case PE_FrameFocusRect: {
            // Only where the keyboard moved the focus, as the style itself does.
            if (!(option->state & State_KeyboardFocusChange)) return;
            // On a selected row the frame stands out from the selection, in
            // the selection's own text colour where that does; elsewhere it
            // is the selection's colour, against the ground it is drawn on.
            const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
            const QColor ground =
                focus && focus->backgroundColor.isValid() ? focus->backgroundColor : window;
            const bool onSelection = ground == p.color(QPalette::Highlight);
            const QColor colour =
                onSelection ? FrameColour(p.color(QPalette::HighlightedText), ground, ground)
                            : FrameColour(OwnFocus(p), ground, base);
            const Pen pen(painter, colour);
            painter->drawRect(QRectF(option->rect.adjusted(0, 0, -1, -1)));
            return;
        }
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void TReadableFrameStyle::drawComplexControl(ComplexControl control,
                                             const QStyleOptionComplex* option, QPainter* painter,
                                             const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (!knownShapes_ || control != CC_SpinBox) return;
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (!spin || !spin->frame) return;
    // A number field is a field: its frame as a line edit's.
    const QPalette& p = option->palette;
    const bool focused = option->state & State_HasFocus;
    const Pen pen(painter, FrameColour(focused ? OwnFocus(p) : OwnOutline(p),
                                       p.color(QPalette::Base), p.color(QPalette::Window)));
    painter->drawRoundedRect(QRectF(option->rect.adjusted(0, 0, -1, -1)), 2, 2);
}
