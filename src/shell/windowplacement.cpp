#include "shell/windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "calculator/calcform.h"
#include "platform/designfont.h"
#include "platform/layoutmetrics.h"
#include "shell/mainform.h"
#include "shell/windowplace.h"
#include "stages/calcprobdlg.h"

namespace {

// The least client area that keeps every part of the window usable on a
// small or strongly scaled screen.
constexpr QSize kMinimumClient(760, 480);
// A drag or a resize moves the window many times a second: its place is
// written once it has rested this long, so a logout or a kill forgets no
// place the student chose.
constexpr int kPlacesSaveDelayMs = 500;
// Between the main window and the calculator beside it.
constexpr int kWindowGap = kControlSpacing;

QSize Outer(const QMargins& m) {
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The client area of the smallest window: the design minimum, grown with a
// font larger than the usual one as every text in it grows, or less on a
// screen too small for it.
QSize MinimumClient(const QRect& area, const QMargins& frame, const QSize& content) {
    const double growth = std::max(1.0, DesignScale(13));
    const QSize least(static_cast<int>(std::ceil(kMinimumClient.width() * growth)),
                      static_cast<int>(std::ceil(kMinimumClient.height() * growth)));
    return least.expandedTo(content).boundedTo(area.size() - Outer(frame));
}

QRect Global(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

}  // namespace

TWindowPlacement::TWindowPlacement(TMainForm* window, std::function<QWidget*()> calculator)
    : QObject(window),
      window_(window),
      calculator_(std::move(calculator)),
      platform_(QGuiApplication::platformName()) {}

bool TWindowPlacement::PlacesKnown(const QString& platform) {
    // A Wayland client is told no position of its own: what it reads back
    // is made up (the calculator once saved as (-3,-30)).
    return !platform.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

void TWindowPlacement::PlacesChanged() {
    if (!placesTimer_) {
        placesTimer_ = new QTimer(this);
        placesTimer_->setSingleShot(true);
        placesTimer_->setInterval(kPlacesSaveDelayMs);
        connect(placesTimer_, &QTimer::timeout, this, &TWindowPlacement::SaveWindowPlaces);
    }
    placesTimer_->start();
}

bool TWindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (static_cast<QWidget*>(watched)->isVisible()) PlacesChanged();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void TWindowPlacement::WatchScreens() {
    // The calculator is made after the main window and may be shown later.
    QWidget* calculator = calculator_();
    if (calculator && calculator != calculatorWatched_) {
        calculatorWatched_ = calculator;
        calculator->installEventFilter(this);
    }
    if (screenWatched_ || !window_->windowHandle()) return;
    screenWatched_ = true;
    window_->installEventFilter(this);
    connect(window_->Splitter1, &QSplitter::splitterMoved, this, &TWindowPlacement::PlacesChanged);
    // A window taken to another screen, or a screen that changed its size
    // or went away, must not leave the window or the calculator off it.
    connect(window_->windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
        if (s)
            connect(s, &QScreen::availableGeometryChanged, this, &TWindowPlacement::KeepOnScreen,
                    Qt::UniqueConnection);
        QTimer::singleShot(0, this, &TWindowPlacement::KeepOnScreen);
    });
    if (QScreen* s = window_->windowHandle()->screen())
        connect(s, &QScreen::availableGeometryChanged, this, &TWindowPlacement::KeepOnScreen,
                Qt::UniqueConnection);
    connect(qApp, &QGuiApplication::screenRemoved, this,
            [this] { QTimer::singleShot(0, this, &TWindowPlacement::KeepOnScreen); });
}

void TWindowPlacement::PlaceOnScreen() {
    UseProgramSettings();
    QSettings settings;
    // The platform window exists from here on, so that its frame is known
    // where the platform tells it before the window is shown.
    window_->winId();
    const QMargins frame = FrameMargins(window_);
    const QRect saved = settings.value(settingskey::kMainGeometry).toRect();
    const bool placed = PlacesKnown(platform_);
    QRect area =
        saved.isValid() && placed ? AvailableAreaHolding(saved.marginsAdded(frame)) : QRect();
    QRect client;
    if (!area.isNull()) {
        client = saved;
    } else {
        area = AvailableAreaOf(window_);
        // The design size where it fits; else the largest that fits.
        // Under Wayland the size the student left, without its place.
        const QSize wanted = saved.isValid() && !placed ? saved.size() : kDesignClient;
        const QSize size = wanted.boundedTo(area.size() - Outer(frame));
        const QSize outer = size + Outer(frame);
        // Centred with the calculator beside it where both fit; else the
        // window stands at the left, leaving the calculator most room.
        const QWidget* calculator = calculator_();
        const int pair =
            outer.width() + kWindowGap +
            (calculator ? calculator->width() + Outer(FrameMargins(calculator)).width() : 0);
        const int left = area.left() + std::max(0, (area.width() - pair) / 2);
        const int top = area.top() + std::max(0, (area.height() - outer.height()) / 2);
        client = QRect(QPoint(left, top) + QPoint(frame.left(), frame.top()), size);
    }
    window_->setMinimumSize(MinimumClient(area, frame, QSize(0, 0)));
    const QRect fitted = FitInto(client.marginsAdded(frame), area).marginsRemoved(frame);
    window_->setGeometry(QRect(fitted.topLeft(), fitted.size().expandedTo(window_->minimumSize())));

    const QByteArray splitter = settings.value(settingskey::kMainSplitter).toByteArray();
    if (!splitter.isEmpty()) window_->Splitter1->restoreState(splitter);
    if (settings.value(settingskey::kMainMaximized).toBool())
        window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
}

QList<QRect> TWindowPlacement::CalculatorKeepsClear() const {
    // The tool bar and the status bar are the student's way on and the
    // attempts left.
    QList<QRect> clear{Global(window_->MainText), Global(window_->ToolBar1),
                       Global(window_->StatusBar1)};
    // The answer fields of the probability stage where they stand, or, while
    // another stage is shown, where they stand once it is shown: at the top
    // of the stage area, the stage at its least size.
    QWidget* stage = window_->CalcProbDialg1;
    QPoint origin = stage->mapToGlobal(QPoint(0, 0));
    if (stage->isHidden()) {
        const QWidget* pane = window_->StagePane;
        const QMargins pad = pane->layout()->contentsMargins();
        origin = pane->mapToGlobal(QPoint(pad.left(), pad.top()));
        if (QLayout* own = stage->layout()) {
            stage->resize(stage->minimumSizeHint().expandedTo(stage->minimumSize()));
            own->activate();
        }
    }
    for (QLineEdit* e : stage->findChildren<QLineEdit*>())
        if (!e->isHidden()) clear << QRect(origin + e->mapTo(stage, QPoint(0, 0)), e->size());
    return clear;
}

QRect TWindowPlacement::CalculatorBeside() const {
    const QWidget* calculator = calculator_();
    const QRect owner = window_->frameGeometry();
    const QRect area = AvailableAreaOf(window_);
    const QSize size = calculator->size() + Outer(FrameMargins(calculator));
    const QRect stage = Global(window_->StageArea);
    const QList<QRect> candidates = {
        // Right of the window, level with its top.
        QRect(QPoint(owner.right() + 1 + kWindowGap, owner.top()), size),
        // Over its right edge, at the foot of the stage area.
        QRect(QPoint(owner.right() + 1 - size.width(), stage.bottom() + 1 - size.height()), size),
        // Over its right edge, just under the problem text.
        QRect(QPoint(owner.right() + 1 - size.width(), stage.top()), size),
        // The screen's lower right corner.
        QRect(QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height()), size),
        // Over the foot of the tree.
        QRect(QPoint(owner.left(), stage.bottom() + 1 - size.height()), size),
    };
    return ChoosePlace(candidates, owner, CalculatorKeepsClear(), area);
}

void TWindowPlacement::PlaceCalculator() {
    QWidget* calculator = calculator_();
    if (!calculator) return;
    UseProgramSettings();
    QSettings settings;
    const QVariant saved = settings.value(settingskey::kCalculatorPosition);
    if (saved.isValid() && PlacesKnown(platform_)) {
        // In the arrangement it was left in, then where it was left.
        if (auto* form = qobject_cast<TForm3*>(calculator))
            form->SetTall(settings.value(settingskey::kCalculatorTall).toBool());
        FitCalculatorToScreen();
        const QRect there(saved.toPoint(), calculator->size() + Outer(FrameMargins(calculator)));
        const QRect area = AvailableAreaHolding(there);
        if (!area.isNull()) {
            calculator->move(FitInto(there, area).topLeft());
            calculatorAuto_ = false;
            return;
        }
    }
    PlaceCalculatorBeside();
}

void TWindowPlacement::FitCalculatorToScreen() {
    // On a screen smaller than the calculator's least size (a small screen
    // at a large scale) it is squeezed into the screen, as the main window
    // is, rather than left partly off it.
    QWidget* calculator = calculator_();
    const QRect area = AvailableAreaOf(window_);
    if (area.isEmpty()) return;
    const QSize outer = Outer(FrameMargins(calculator));
    const QSize room = area.size() - outer;
    const QSize least = calculator->minimumSizeHint().expandedTo(calculator->minimumSize());
    if (least.width() <= room.width() && least.height() <= room.height()) return;
    calculator->setMinimumSize(least.boundedTo(room));
    calculator->resize(calculator->size().boundedTo(room));
}

void TWindowPlacement::PlaceCalculatorBeside() {
    QWidget* calculator = calculator_();
    auto* form = qobject_cast<TForm3*>(calculator);
    // Wide, as drawn, where it stands beside the work; where only the tall
    // one does (a laptop screen at 125 %), tall: either way it covers
    // nothing of the window. Where neither does, the wide one covers the
    // least of what the student works with.
    if (form) form->SetTall(false);
    FitCalculatorToScreen();
    QRect place = CalculatorBeside();
    if (form && place.intersects(window_->frameGeometry())) {
        form->SetTall(true);
        FitCalculatorToScreen();
        const QRect tall = CalculatorBeside();
        if (!tall.intersects(window_->frameGeometry())) {
            place = tall;
        } else {
            form->SetTall(false);
            FitCalculatorToScreen();
            place = CalculatorBeside();
        }
    }
    calculator->move(place.topLeft());
    calculatorAuto_ = true;
    calculatorPlaced_ = calculator->pos();
}

bool TWindowPlacement::CalculatorWhereWePutIt() const {
    const QWidget* calculator = calculator_();
    return calculator && calculatorAuto_ && calculator->pos() == calculatorPlaced_;
}

bool TWindowPlacement::CalculatorOpensAtStart() const {
    const QWidget* calculator = calculator_();
    if (!calculator) return false;
    if (!CalculatorWhereWePutIt()) return true;
    // The bars and the stage where the window's layout puts them now.
    if (QLayout* own = window_->layout()) own->activate();
    // Its frame as it will stand: the platform may not know it before the
    // window is shown.
    const QRect place(calculator->pos(), calculator->size() + Outer(FrameMargins(calculator)));
    for (const QRect& r : CalculatorKeepsClear())
        if (place.intersects(r)) return false;
    // Nor over the larger part of the stage, where a student would first
    // have to move it away to see the work.
    const QRect stage = Global(window_->StageArea);
    const QRect covered = place & stage;
    const qint64 stageArea = qint64(stage.width()) * stage.height();
    return 2 * qint64(covered.width()) * covered.height() <= stageArea;
}

void TWindowPlacement::SaveWindowPlaces() const {
    UseProgramSettings();
    QSettings settings;
    settings.setValue(settingskey::kMainMaximized, window_->isMaximized());
    settings.setValue(settingskey::kMainSplitter, window_->Splitter1->saveState());
    if (!PlacesKnown(platform_)) {
        // The size only; a place read back here would be made up, and
        // would put the window off the screen at the next start elsewhere.
        settings.setValue(settingskey::kMainGeometry,
                          QRect(QPoint(0, 0), window_->normalGeometry().size()));
        settings.remove(settingskey::kCalculatorPosition);
        settings.remove(settingskey::kCalculatorTall);
        return;
    }
    settings.setValue(settingskey::kMainGeometry, window_->normalGeometry());
    // A place the window chose itself is chosen afresh next time, beside
    // the window wherever that then stands.
    const QWidget* calculator = calculator_();
    if (!calculator) return;
    if (CalculatorWhereWePutIt()) {
        settings.remove(settingskey::kCalculatorPosition);
        settings.remove(settingskey::kCalculatorTall);
    } else {
        settings.setValue(settingskey::kCalculatorPosition, calculator->pos());
        if (auto* form = qobject_cast<const TForm3*>(calculator))
            settings.setValue(settingskey::kCalculatorTall, form->Tall());
    }
}

void TWindowPlacement::KeepOnScreen() {
    const QRect area = AvailableAreaOf(window_);
    if (area.isEmpty()) return;
    const QMargins frame = FrameMargins(window_);
    window_->setMinimumSize(MinimumClient(area, frame, QSize(0, 0)));
    if (!(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        !area.contains(window_->frameGeometry()))
        window_->setGeometry(FitInto(window_->frameGeometry(), area).marginsRemoved(frame));
    QWidget* calculator = calculator_();
    if (calculator && calculator->isVisible()) {
        const QRect calc = calculator->frameGeometry();
        const QRect calcArea = AvailableAreaOf(calculator);
        if (!calcArea.contains(calc)) {
            const bool ours = CalculatorWhereWePutIt();
            calculator->move(FitInto(calc, calcArea).topLeft());
            if (ours) calculatorPlaced_ = calculator->pos();
        }
    }
}
