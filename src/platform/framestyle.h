#pragma once
// The frames that tell a student where a field, a check box or the focus is,
// drawn so that they stand out from what is beside them (3:1, as lines and
// frames must for readers with low vision) on whatever palette the desktop
// gives. The usual style draws them a shade off the window's colour: faint
// on a light palette, lost on a dark one, and not there at all where the
// window is black. Everything else is drawn by the style underneath.

#include <QProxyStyle>

class TReadableFrameStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // Takes `base` (the style the desktop chose) as its own.
    explicit TReadableFrameStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

  private:
    // The frames are drawn again over the underlying style's own, in its
    // shape; a style whose shapes are not known here draws its own alone.
    bool knownShapes_;
};
