#include "platform/application.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("problab");
    // Russian, with Qt's own dialogs and buttons in Russian too, unless
    // PROBLAB_LANG asks for English (the tests and the snapshots stay in
    // Russian whatever the machine's locale); main() then applies the user's
    // choice.
    InstallTranslators(qEnvironmentVariable("PROBLAB_LANG"));
    // The style the desktop chose (or -style asked for), with its frames of
    // fields, check boxes and the focus readable on any palette.
    if (QStyle* chosen = QStyleFactory::create(style()->name()))
        setStyle(new TReadableFrameStyle(chosen));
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
