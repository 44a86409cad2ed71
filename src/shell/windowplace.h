#pragma once
// Where the program's windows go on the screens there are now, and where
// they were left in the last run. Every rectangle here is a window's frame
// (title bar and border included) in the screens' logical coordinates.

#include <QList>
#include <QRect>
#include <QString>

class QSettings;
class QWidget;

// Keys of the window places in the program's settings.
namespace settingskey {
inline const QString kMainGeometry = QStringLiteral("MainWindow/Geometry");
inline const QString kMainMaximized = QStringLiteral("MainWindow/Maximized");
inline const QString kMainSplitter = QStringLiteral("MainWindow/Splitter");
inline const QString kHandInFolder = QStringLiteral("Work/HandInFolder");
inline const QString kCalculatorPosition = QStringLiteral("Calculator/Position");
// The calculator's arrangement where the student left it: tall (the history
// under the keypad) or wide.
inline const QString kCalculatorTall = QStringLiteral("Calculator/Tall");
inline const QString kRecentWorks = QStringLiteral("Work/Recent");
}  // namespace settingskey

// The organisation and application names the settings are kept under; tests
// point QSettings at a folder of their own before the windows exist.
void UseProgramSettings();

// The available geometry of the screen that holds the largest part of
// `frame`; a null rectangle when no screen holds enough of it to be grasped
// (a monitor that is no longer there).
QRect AvailableAreaHolding(const QRect& frame);

// The available geometry of the screen `widget` is on, or of the primary one.
QRect AvailableAreaOf(const QWidget* widget);

// `frame` moved, and cut to the area's size where it is larger, so that it
// lies wholly inside `area`.
QRect FitInto(const QRect& frame, const QRect& area);

// The first of `candidates`, each fitted into `area`, that covers none of
// `keepClear` and, where one can, none of `owner`; when every candidate
// covers something to keep clear, the one that covers the least of it.
QRect ChoosePlace(const QList<QRect>& candidates, const QRect& owner, const QList<QRect>& keepClear,
                  const QRect& area);

// The thickness of a window's frame on each side: measured once the window
// exists on the platform, else a usual title bar and border.
QMargins FrameMargins(const QWidget* window);
