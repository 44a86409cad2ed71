#pragma once
// The application object and the exception box. No exception may cross the
// Qt event loop: handlers that can fail catch and call HandleException, and
// TApplication::notify catches whatever still escapes, so a bad input shows a
// message and the program goes on.

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Receives the message of every handled exception. The default shows it in a
// modal message box; tests install a recorder so that no box blocks them.
using ExceptionHandler = std::function<void(const QString& message)>;

// Installs a handler (an empty one restores the box) and returns the previous one.
ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

void HandleException(const QString& message);
void HandleException(const std::exception& error);
// For use inside catch (...): shows the message of the exception in flight.
void HandleCurrentException();
