#include "platform/application.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace {

ExceptionHandler& Handler() {
    static ExceptionHandler handler;
    return handler;
}

void ShowBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ошибка"), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("ExceptionBox");
    box.exec();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("problab");
    // Qt's own dialogs, context menus and standard buttons speak Russian.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    // Every control gets a name a screen reader can say, from its caption or hint.
    installEventFilter(this);
}

bool TApplication::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish && watched->isWidgetType())
        NameForAccessibility(static_cast<QWidget*>(watched));
    return QApplication::eventFilter(watched, event);
}

void NameForAccessibility(QWidget* w) {
    if (!w->accessibleName().isEmpty()) return;
    QString name;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) name = b->text().remove(QChar('&'));
    if (auto* g = qobject_cast<QGroupBox*>(w)) name = g->title();
    if (name.trimmed().isEmpty()) name = w->toolTip();
    if (name.trimmed().isEmpty()) name = w->statusTip();
    if (auto* e = qobject_cast<QLineEdit*>(w); e && name.trimmed().isEmpty())
        name = e->placeholderText();
    if (!name.trimmed().isEmpty()) w->setAccessibleName(name.trimmed());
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
        HandleException(QStringLiteral("Внутренняя ошибка программы"));
    }
}
