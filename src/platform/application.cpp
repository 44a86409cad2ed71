#include "platform/application.h"

#include <QMessageBox>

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
