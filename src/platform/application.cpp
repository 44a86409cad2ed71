#include "platform/application.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

#include "platform/framestyle.h"
#include "platform/language.h"

namespace {

ExceptionHandler& Handler() {
    static ExceptionHandler handler;
    return handler;
}

void ShowBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("Application", "Ошибка"),
                    message, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName("ExceptionBox");
    box.exec();
}

// A style's standard icon, taken from the style the first time it is drawn
// or measured.
class TDeferredStandardIcon : public QIconEngine {
  public:
    TDeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QIconEngine* clone() const override { return new TDeferredStandardIcon(*this); }

  private:
    const QIcon& Icon() {
        if (!resolved_ && style_) icon_ = style_->standardIcon(which_);
        resolved_ = true;
        return icon_;
    }
    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool resolved_ = false;
};

// The application's style as it is, but for the arrows of a tool bar's
// extension button: a tool bar makes that button, hidden until the bar
// overflows, as it is made, and the style reads its pictures as image files,
// which loads every image format plugin before the window can first be
// drawn. The arrows are read when the button is first drawn instead.
class TDeferredIconsStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new TDeferredStandardIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("problab");
    // The style chosen (by the platform, -style or QT_STYLE_OVERRIDE) stays
    // the one drawn with: with its frames of fields, check boxes and the focus
    // readable on any palette, and its tool bar arrows read when first drawn,
    // each held by a proxy.
    QStyle* drawn = style();
    if (QStyle* chosen = QStyleFactory::create(drawn->name()))
        drawn = new TReadableFrameStyle(chosen);
    setStyle(new TDeferredIconsStyle(drawn));
    // Russian, with Qt's own dialogs and buttons in Russian too, unless
    // PROBLAB_LANG asks for English (the tests and the snapshots stay in
    // Russian whatever the machine's locale); main() then applies the user's
    // choice.
    InstallTranslators(qEnvironmentVariable("PROBLAB_LANG"));
    // Every control gets a name a screen reader can say, from its caption or hint.
    installEventFilter(this);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        NameForAccessibility(static_cast<QWidget*>(watched));
        LabelForReader(static_cast<QWidget*>(watched));
    }
    return QApplication::eventFilter(watched, event);
}

QLabel* LabelBefore(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow()) return nullptr;
    const QRect g = w->geometry();
    QLabel* left = nullptr;
    QLabel* above = nullptr;
    int leftGap = 0, aboveGap = 0;
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->isWindow() || (l->buddy() && l->buddy() != w)) continue;
        const QRect r = l->geometry();
        const bool rowsMeet = r.top() <= g.bottom() && r.bottom() >= g.top();
        const bool columnsMeet = r.left() <= g.right() && r.right() >= g.left();
        if (rowsMeet && r.right() < g.left() + 4) {
            const int gap = g.left() - r.right();
            if (!left || gap < leftGap) left = l, leftGap = gap;
        } else if (columnsMeet && r.bottom() < g.top() + 4) {
            const int gap = g.top() - r.bottom();
            if (!above || gap < aboveGap) above = l, aboveGap = gap;
        }
    }
    return left ? left : above;
}

QLabel* LabelForReader(QWidget* w) {
    auto* box = qobject_cast<QComboBox*>(w);
    QWidget* parent = w->parentWidget();
    if (!box || !parent || box->accessibleName().trimmed().isEmpty()) return nullptr;
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == box) return nullptr;
    auto* label = new QLabel(box->accessibleName().trimmed(), parent);
    label->setObjectName(box->objectName() + QStringLiteral("ReaderLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(box);
    // Hidden explicitly, it stays hidden when its parent is shown.
    label->hide();
    return label;
}

namespace {

QString Caption(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().remove(QChar('&'));
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

}  // namespace

void NameForAccessibility(QWidget* w) {
    if (!w->accessibleName().isEmpty()) return;
    // A caption is read as it stands at the time, and the stages rewrite
    // their statements: it must not be frozen into a name.
    if (!Caption(w).trimmed().isEmpty()) return;
    QString name = w->toolTip();
    if (name.trimmed().isEmpty()) name = w->statusTip();
    if (auto* e = qobject_cast<QLineEdit*>(w); e && name.trimmed().isEmpty())
        name = e->placeholderText();
    if (!name.trimmed().isEmpty()) {
        w->setAccessibleName(name.trimmed());
        return;
    }
    // A field without a caption of its own is named by the label before it.
    // The label becomes its buddy rather than lending its text once, because
    // the stages rewrite their questions: a screen reader then reads the
    // question that stands there now.
    if (qobject_cast<QAbstractButton*>(w) || !(w->focusPolicy() & Qt::TabFocus)) return;
    if (QLabel* label = LabelBefore(w)) label->setBuddy(w);
}

QString NameToBeRead(const QWidget* w) {
    if (!w->accessibleName().trimmed().isEmpty()) return w->accessibleName().trimmed();
    if (!Caption(w).trimmed().isEmpty()) return Caption(w).trimmed();
    if (QWidget* parent = w->parentWidget())
        for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->buddy() == w) return l->text().trimmed();
    return {};
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}

ExceptionHandler SetExceptionHandler(ExceptionHandler handler) {
    ExceptionHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void HandleException(const QString& message) {
    // A handler that fails itself must not take the program down with it.
    try {
        if (Handler())
            Handler()(message);
        else
            ShowBox(message);
    } catch (...) {
    }
}

void HandleException(const std::exception& error) {
    HandleException(QString::fromUtf8(error.what()));
}

void HandleCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        HandleException(QCoreApplication::translate("Application", "Внутренняя ошибка программы"));
    }
}
