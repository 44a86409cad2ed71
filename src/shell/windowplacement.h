#pragma once
// Where the main window and the calculator stand: the place they were left
// at in the last run, or else one chosen on the screen there is now, and
// back on a screen when a screen changes or goes away.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QTimer;
class QWidget;
class TMainForm;

class TWindowPlacement : public QObject {
    Q_OBJECT
  public:
    // The main window's client area as it was designed; its proportions
    // are those of the default size.
    static constexpr QSize kDesignClient{796, 629};

    // `calculator` gives the calculator window, or null while there is none:
    // it is made after the main window.
    TWindowPlacement(TMainForm* window, std::function<QWidget*()> calculator);

    // The main window's size, place, maximised state and splitter as the
    // last run left them, or else its design size beside room for the
    // calculator; always wholly inside its screen.
    void PlaceOnScreen();
    // The calculator where the student last left it, or else beside the
    // main window.
    void PlaceCalculator();
    void SaveWindowPlaces() const;
    // Both windows wholly inside the screen they are on.
    void KeepOnScreen();
    // From the first show of the main window on, a screen that changes or
    // goes away brings the windows back onto a screen, and the places of
    // both windows are kept as soon as they settle after a change.
    void WatchScreens();

    // Right of the main window where the screen has room, otherwise over
    // its right edge, clear of what the calculator must not cover.
    void PlaceCalculatorBeside();
    // The calculator still stands where the window itself put it.
    bool CalculatorWhereWePutIt() const;
    // Whether the calculator opens with the window: where the student left
    // it, or where the window put it clear of the problem text, the answer
    // fields and the bars and over no more than half of the stage. On a
    // screen with no such place (a small screen at 150 % or 200 %) it waits
    // for F2 rather than open over the work.
    bool CalculatorOpensAtStart() const;
    // The windowing platform the places are kept for ("xcb", "wayland",
    // ...): the one running, unless told otherwise. Under Wayland a window
    // cannot know where it stands, so its places are neither kept nor read;
    // its size, its maximised state and the splitter still are.
    void UsePlatform(const QString& name) { platform_ = name; }
    static bool PlacesKnown(const QString& platform);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A move, a resize or the splitter dragged: the places are kept a
    // moment after the last change of a burst.
    void PlacesChanged();
    // What the calculator must leave clear: the problem text, the answer
    // field of the probability stage and the bars, in screen coordinates.
    QList<QRect> CalculatorKeepsClear() const;
    QRect CalculatorBeside() const;
    void FitCalculatorToScreen();

    TMainForm* window_;
    std::function<QWidget*()> calculator_;
    // Where the calculator was put by the window itself, so that a place the
    // student chose is told apart from it.
    QPoint calculatorPlaced_;
    QString platform_;
    bool calculatorAuto_ = false;
    bool screenWatched_ = false;
    QTimer* placesTimer_ = nullptr;
    QWidget* calculatorWatched_ = nullptr;
};
