#pragma once
// What both children of bench_startup share: when each step of the start
// ended, counted from the spawn (printed only when bench_startup gave the
// spawn's time in PROBLAB_STARTUP_SPAWNED), and the end of the program once
// its first window has been painted: the paint event of any widget, and then
// the turn of the event loop that puts the painted window on the screen. It
// prints "painted" then, and nothing after the first window is measured.
#include <unistd.h>

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace startupchild {

using Clock = std::chrono::steady_clock;

struct TPhases {
    const char* Who = "";
    bool Print = false;
    // When bench_startup spawned this program, on the steady clock (shared by
    // the processes of one machine).
    Clock::time_point Spawned;
};

inline TPhases& Phases() {
    static TPhases phases;
    return phases;
}

// Reads the spawn's time, if given; `who` names the child in every line.
inline void BeginPhases(const char* who) {
    TPhases& p = Phases();
    p.Who = who;
    if (const char* at = std::getenv("PROBLAB_STARTUP_SPAWNED")) {
        p.Print = true;
        p.Spawned = Clock::time_point(std::chrono::nanoseconds(std::atoll(at)));
    }
}

inline void Phase(const char* name) {
    const TPhases& p = Phases();
    if (p.Print)
        std::fprintf(stderr, "%8.2f ms  %s: %s\n",
                     std::chrono::duration<double, std::milli>(Clock::now() - p.Spawned).count(),
                     p.Who, name);
}

class FirstPaint : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!seen_ && e->type() == QEvent::Paint && o->isWidgetType()) {
            seen_ = true;
            Phase("first paint event");
            QTimer::singleShot(0, [] {
                Phase("first window painted");
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

}  // namespace startupchild
