/*
 * Works out where windows can stand on the screens, in plain rectangles, without moving any
 * window. FitInto brings a frame inside an area, and ChoosePlace uses it on each candidate before
 * comparing what they cover. The other functions supply the inputs: the available area of a screen
 * and the width of a window's frame.
 */
#include "shell/windowplace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// A window is taken for reachable when this much of it lies on a screen:
// enough of the title bar to take it with the mouse.
constexpr int kGraspWidth = 100;
constexpr int kGraspHeight = 40;
// The frame of a window not yet on the platform, as most desktops draw it.
constexpr QMargins kUsualFrame(4, 30, 4, 4);

// Widened before multiplying, so that large rectangles do not overflow an int.
long long Area(const QRect& r) {
    return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

}  // namespace

void UseProgramSettings() {
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("ProbLab"));
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("problab"));
}

// Empty when no screen shows enough of the frame. Of a frame 800 wide, 60 pixels on a screen are
// below 100 and do not count; a frame only 80 wide must lie there with its full width. Among
// several screens the largest visible part wins.
QRect AvailableAreaHolding(const QRect& frame) {
    QRect best;
    long long bestArea = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect part = s->availableGeometry() & frame;
        if (part.width() < std::min(kGraspWidth, frame.width()) ||
            part.height() < std::min(kGraspHeight, frame.height()))
            continue;
        if (Area(part) > bestArea) {
            bestArea = Area(part);
            best = s->availableGeometry();
        }
    }
    return best;
}

QRect AvailableAreaOf(const QWidget* widget) {
    QScreen* s = widget ? widget->screen() : nullptr;
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

// The size is cut down first, so each later move leaves the opposite edge inside. With an area
// from 0 to 999 across, a frame 300 wide at 900 ends at 1199 and is moved to start at 700.
QRect FitInto(const QRect& frame, const QRect& area) {
    if (area.isEmpty()) return frame;
    QRect r(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r;
}

// On a full tie the earlier candidate stays, so the list goes in order of preference. Without
// candidates the result is an empty rectangle.
QRect ChoosePlace(const QList<QRect>& candidates, const QRect& owner, const QList<QRect>& keepClear,
                  const QRect& area) {
    QRect best;
    // Ranked by what the place covers: first what must stay clear, then
    // the owner at all.
    long long bestCovered = -1, bestOwner = -1;
    for (const QRect& c : candidates) {
        const QRect r = FitInto(c, area);
        long long covered = 0;
        for (const QRect& k : keepClear) covered += Area(r & k);
        const long long overOwner = Area(r & owner);
        if (bestCovered < 0 || covered < bestCovered ||
            (covered == bestCovered && overOwner < bestOwner)) {
            best = r;
            bestCovered = covered;
            bestOwner = overOwner;
        }
        // Nothing can rank better than a place that covers nothing, so the rest need not be tried.
        if (covered == 0 && overOwner == 0) break;
    }
    return best;
}

QMargins FrameMargins(const QWidget* window) {
    if (window && window->testAttribute(Qt::WA_WState_Created)) {
        const QRect f = window->frameGeometry();
        const QRect g = window->geometry();
        const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                         f.bottom() - g.bottom());
        // Zero margins are believed only of a visible window; a hidden one may not have its frame
        // yet and gets the usual one.
        if (!m.isNull() || window->isVisible()) return m;
    }
    return kUsualFrame;
}
