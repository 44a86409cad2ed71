// The yardstick of bench_startup: a Qt program with nothing but one main
// window holding one line chart with its axes. It prints "painted" once the
// window has been painted and ends there. With PROBLAB_STARTUP_SPAWNED set (by
// bench_startup's PROBLAB_STARTUP_PHASES), it prints when each step ended,
// counted from its spawn, as the program's child does.
#include <unistd.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLineSeries>
#include <QMainWindow>
#include <QTimer>
#include <QValueAxis>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;
bool printPhases = false;
Clock::time_point spawned;

void Phase(const char* name) {
    if (printPhases)
        std::fprintf(stderr, "%8.2f ms  bare: %s\n",
                     std::chrono::duration<double, std::milli>(Clock::now() - spawned).count(),
                     name);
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

}  // namespace

int main(int argc, char** argv) {
    if (const char* at = std::getenv("PROBLAB_STARTUP_SPAWNED")) {
        printPhases = true;
        spawned = Clock::time_point(std::chrono::nanoseconds(std::atoll(at)));
    }
    Phase("main");
    QApplication app(argc, argv);
    Phase("application");
    FirstPaint watch;
    app.installEventFilter(&watch);
    QMainWindow window;
    auto* series = new QLineSeries;
    for (int i = 0; i <= 10; ++i) series->append(i, (i * 7 % 11) / 10.0);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(QStringLiteral("Chart"));
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    window.setCentralWidget(new QChartView(chart));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
