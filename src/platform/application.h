#pragma once
// The application object and the exception box. No exception may cross the
// Qt event loop: handlers that can fail catch and call HandleException, and
// TApplication::notify catches whatever still escapes, so a bad input shows a
// message and the program goes on.

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

class QLabel;

class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Gives a widget without an accessible name and without a caption or title
// (which are read as they stand) one from its hint or placeholder; a field
// with none of these is named by the label that stands before it (to its
// left on its row, else above it), which becomes its buddy. Runs for every
// widget before it is first shown.
void NameForAccessibility(QWidget* widget);

// A combo box with an accessible name and no label of its own: the label a
// screen reader needs, not shown. On the Linux accessibility bus a combo box
// is named by its choice alone and the name given to it goes unsaid; a label
// it is labelled by is what a reader says before the choice. The label is
// the box's name as it is then; null where the box has a label already.
// Runs for every widget before it is first shown.
QLabel* LabelForReader(QWidget* widget);

// The nearest label before `widget` among its siblings, or null.
QLabel* LabelBefore(QWidget* widget);

// What a screen reader says for `widget`: its accessible name, else its
// caption or title, else the text of the label whose buddy it is.
QString NameToBeRead(const QWidget* widget);

// Receives the message of every handled exception. The default shows it in a
// modal message box; tests install a recorder so that no box blocks them.
using ExceptionHandler = std::function<void(const QString& message)>;

// Installs a handler (an empty one restores the box) and returns the previous one.
ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

void HandleException(const QString& message);
void HandleException(const std::exception& error);
// For use inside catch (...): shows the message of the exception in flight.
void HandleCurrentException();
